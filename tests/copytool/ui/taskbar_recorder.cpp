/*
 * Registers a class factory for the TaskbarList class in the calling thread's apartment, so that
 * CoCreateInstance of that class in this process gets a RecordingList. Each RecordingList takes a
 * number from the shared TaskbarRecorder when it is built and appends every HrInit,
 * SetProgressState and SetProgressValue call to the recorder's list under its mutex. On its last
 * Release it calls InstanceGone, so that Alive counts the lists still held while Created counts
 * every list ever made. The recorder starts COM and registers in its constructor, and revokes,
 * releases and uninitializes in that order in its destructor; it must outlive every list, since
 * each one holds a reference to it.
 */
#include "taskbar_recorder.h"

namespace {

class RecordingList final : public ITaskbarList3 {
public:
    // NewInstance pre-increments from 0, so the first list is numbered 1 and the numbers follow
    // the order of construction; it also raises the recorder's alive count.
    RecordingList(TaskbarRecorder& recorder) : m_recorder(recorder), m_instance(recorder.NewInstance()) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // ITaskbarList3 derives from ITaskbarList2, which derives from ITaskbarList, so a single
        // ITaskbarList3 pointer answers all four interface ids.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(ITaskbarList) || iid == __uuidof(ITaskbarList2) ||
            iid == __uuidof(ITaskbarList3)) {
            *object = static_cast<ITaskbarList3*>(this);
            // The caller owns the reference it is handed, as COM requires of every successful
            // QueryInterface.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The Interlocked call keeps the count right even if AddRef and Release come from
        // different threads.
        const LONG left = InterlockedDecrement(&m_references);
        // The recorder is told before the delete, so Alive drops exactly when the program lets go
        // of its last reference.
        if (left == 0) {
            m_recorder.InstanceGone();
            delete this;
        }
        // Returns the local copy, because the member is gone after delete this.
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE HrInit() override { return Record("HrInit", 0); }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG completed, ULONGLONG total) override
    {
        // Only a total of 100 is recorded, so a recorded value reads as a percent: (42, 100)
        // records 42, while (42, 200) returns E_INVALIDARG and leaves no trace.
        return total == 100 ? Record("SetProgressValue", completed) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG flags) override
    {
        // The flag is widened so that it fits the same value field as a percent.
        return Record("SetProgressState", static_cast<ULONGLONG>(flags));
    }

    // Nothing the dialog uses.
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

private:
    // Every recorded call reports S_OK to the program.
    HRESULT Record(const char* what, ULONGLONG value)
    {
        m_recorder.Record({ m_instance, what, value });
        return S_OK;
    }

    TaskbarRecorder& m_recorder;
    const int m_instance;
    // Starts at 1 for the reference held by whoever built the list.
    LONG m_references = 1;
};

class RecordingFactory final : public IClassFactory {
public:
    explicit RecordingFactory(TaskbarRecorder& recorder) : m_recorder(recorder) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    // Aggregation is refused, and the out-pointer is cleared first so that every failure returns
    // null.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new list holds one reference, QueryInterface adds one for the caller, and Release
        // drops the first. If the id is not supported, the count falls to 0 and the list is
        // deleted: Created still rose by 1, but Alive is back where it was.
        RecordingList* list = new RecordingList(m_recorder);
        const HRESULT result = list->QueryInterface(iid, object);
        list->Release();
        return result;
    }
    // A no-op, because the factory's lifetime follows the recorder, not the server lock.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    TaskbarRecorder& m_recorder;
    // The recorder's own reference, dropped in its destructor.
    LONG m_references = 1;
};

}  // namespace

TaskbarRecorder::TaskbarRecorder()
{
    // S_FALSE (already initialized) counts as success and still needs its CoUninitialize, whereas
    // a failure such as a different apartment mode must not be balanced.
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    m_factory = new RecordingFactory(*this);
    // REGCLS_MULTIPLEUSE lets each CoCreateInstance get a fresh list from this one factory. On
    // failure the cookie stays 0, and Registered reports false.
    if (FAILED(CoRegisterClassObject(__uuidof(TaskbarList), m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                     &m_cookie)))
        m_cookie = 0;
}

TaskbarRecorder::~TaskbarRecorder()
{
    // Revoking first stops any new list from being made while the factory is let go.
    if (m_cookie)
        CoRevokeClassObject(m_cookie);
    // Drops the reference from the constructor; COM dropped its own reference at revocation.
    m_factory->Release();
    if (m_comStarted)
        CoUninitialize();
}

std::vector<TaskbarCall> TaskbarRecorder::Calls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy under the lock, so a caller can walk it while another thread keeps recording.
    return m_calls;
}

int TaskbarRecorder::Created()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_created;
}

int TaskbarRecorder::Alive()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_alive;
}

void TaskbarRecorder::Record(const TaskbarCall& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

int TaskbarRecorder::NewInstance()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both counts change under one lock, so Created and Alive are never read half-updated.
    ++m_alive;
    return ++m_created;
}

void TaskbarRecorder::InstanceGone()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_alive;
}
