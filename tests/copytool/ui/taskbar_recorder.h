// A stand-in for the taskbar: while it lives, this thread's apartment
// answers CoCreateInstance of the TaskbarList class with a recording
// ITaskbarList3 (CoRegisterClassObject), so a test sees what the dialog
// asks of its taskbar button where Wine's taskbar shows nothing. Each
// instance is numbered from 1 in the order the program made them.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <mutex>
#include <string>
#include <vector>

struct TaskbarCall {
    int instance;
    std::string what;  // "HrInit", "SetProgressState", "SetProgressValue"
    ULONGLONG value;   // the TBPFLAG, or the completed part of 100
};

class TaskbarRecorder {
public:
    TaskbarRecorder();
    ~TaskbarRecorder();
    TaskbarRecorder(const TaskbarRecorder&) = delete;
    TaskbarRecorder& operator=(const TaskbarRecorder&) = delete;

    bool Registered() const { return m_cookie != 0; }
    std::vector<TaskbarCall> Calls();
    int Created();
    // Instances the program holds now.
    int Alive();

    // For the recording instances.
    void Record(const TaskbarCall& call);
    int NewInstance();
    void InstanceGone();

private:
    std::mutex m_mutex;
    std::vector<TaskbarCall> m_calls;
    int m_created = 0;
    int m_alive = 0;
    IClassFactory* m_factory = nullptr;
    DWORD m_cookie = 0;
    bool m_comStarted = false;
};
