// The program's work folders on a disk (work_names.h): made where a copy,
// a piece or a joined file is written, removed with their contents when the
// work is done, and found again as leftovers of a run that was cut off.
#pragma once

#include <string>

#include "work_names.h"

// One work folder of this running instance. While it exists it is held
// open, so that another instance copying into the same folder never takes
// it for a leftover: a leftover is a work folder that nobody holds.
class WorkFolder {
public:
    WorkFolder() = default;
    ~WorkFolder() { Remove(); }
    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Makes (hidden) and holds this instance's work folder of that kind
    // inside the destination folder text `folder`; false when it cannot.
    bool Make(const char* folder, WorkFolderKind kind);
    bool Made() const { return !m_path.empty(); }
    // Its path, in the form the system takes even near the path-length
    // limit; and the path of the file `name` in it.
    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& name) const;
    // Removes every file in it, then the folder itself.
    void Remove();
    // Lets go of it without touching it: the disk it is on may have been
    // taken out. Left on a disk, it is a leftover for the next run.
    void Forget();

private:
    std::string m_path;
    void* m_hold = nullptr;  // the handle that holds it open
};

// Removes the work folders inside the destination folder text `folder`
// that no running instance holds, with what a cut-off run left in them.
void RemoveLeftovers(const char* folder);
