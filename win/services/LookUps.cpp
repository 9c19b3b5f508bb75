#include "LookUps.h"

#include <algorithm>

// A look-up's own data, shared by the window's side and the thread that runs it: the
// last of the two to let go of it frees it.
struct TLookUps::TJob {
    LONG references = 1;
    TFileQuery query = nullptr;
    std::vector<TPath> paths;
    std::wstring folder; // the window's side only
    HWND owner = nullptr;
    UINT message = 0;
    unsigned ticket = 0;
    bool started = false; // the window's side only
    std::vector<TFileFacts> answers;
    volatile LONG done = 0; // the answers are written
};

namespace {

// The folder that a look-up is counted in: its first path's, in capitals, as a file
// server compares names.
std::wstring FolderKey(const std::vector<TPath>& paths) {
    if (paths.empty()) return std::wstring();
    std::wstring folder = paths.front().Folder().Units();
    if (!folder.empty()) CharUpperBuffW(folder.data(), static_cast<DWORD>(folder.size()));
    return folder;
}

} // namespace

void TLookUps::Release(TJob* job) {
    if (InterlockedDecrement(&job->references) == 0) delete job;
}

TLookUps::~TLookUps() {
    for (TJob* job : jobs_)
        Release(job);
}

unsigned TLookUps::Ask(std::vector<TPath> paths) {
    if (++lastTicket_ == 0) ++lastTicket_;
    TJob* job = new TJob;
    job->query = query_;
    job->paths = std::move(paths);
    job->folder = FolderKey(job->paths);
    job->owner = owner_;
    job->message = message_;
    job->ticket = lastTicket_;
    jobs_.push_back(job);
    StartQueued();
    return lastTicket_;
}

bool TLookUps::CanStart(const TJob& job) const {
    std::size_t wanted = 0, leftInFolder = 0;
    for (const TRunning& r : running_) {
        if (!r.dropped)
            ++wanted;
        else if (r.folder == job.folder)
            ++leftInFolder;
    }
    return wanted < maxRunning_ && leftInFolder < perFolder_;
}

void TLookUps::StartQueued() {
    // Index by index: Start may answer at once, which changes nothing in jobs_.
    for (std::size_t i = 0; i < jobs_.size(); ++i)
        if (!jobs_[i]->started && CanStart(*jobs_[i])) Start(jobs_[i]);
}

void TLookUps::Start(TJob* job) {
    job->started = true;
    // The thread's own share of the job. The default stack: the thread runs the file
    // system's code, and every DLL's per-thread start-up code, on it.
    InterlockedIncrement(&job->references);
    HANDLE thread = CreateThread(nullptr, 0, Run, job, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
        running_.push_back(TRunning{job->ticket, job->folder, false});
        return;
    }
    // No thread: the file system was not asked, which says nothing of the files.
    InterlockedDecrement(&job->references);
    TFileFacts unknown;
    unknown.unknown = true;
    job->answers.assign(job->paths.size(), unknown);
    InterlockedExchange(&job->done, 1);
    PostMessageW(owner_, message_, job->ticket, 0);
}

DWORD WINAPI TLookUps::Run(void* param) noexcept {
    TJob* job = static_cast<TJob*>(param);
    try {
        std::vector<TFileFacts> answers;
        answers.reserve(job->paths.size());
        for (const TPath& path : job->paths)
            answers.push_back(job->query(path));
        job->answers = std::move(answers);
    } catch (...) {
        // Out of memory: nothing could be learnt of the files.
        job->answers.clear();
    }
    if (job->answers.size() != job->paths.size()) {
        TFileFacts unknown;
        unknown.unknown = true;
        job->answers.assign(job->paths.size(), unknown);
    }
    InterlockedExchange(&job->done, 1);
    // A window that has gone takes no message; the answer then goes with the job.
    PostMessageW(job->owner, job->message, job->ticket, 0);
    Release(job);
    return 0;
}

void TLookUps::Drop(unsigned ticket) {
    const auto found = std::find_if(jobs_.begin(), jobs_.end(),
                                    [ticket](TJob* job) { return job->ticket == ticket; });
    if (found == jobs_.end()) return;
    Release(*found);
    jobs_.erase(found);
    // Its thread, if it runs, no longer holds a place.
    for (TRunning& r : running_)
        if (r.ticket == ticket) r.dropped = true;
    StartQueued();
}

std::optional<std::vector<TFileFacts>> TLookUps::Answered(WPARAM message) {
    const unsigned ticket = static_cast<unsigned>(message);
    // Its thread is done, dropped or not: a queued look-up may take its place.
    const auto running = std::find_if(running_.begin(), running_.end(),
                                      [ticket](const TRunning& r) { return r.ticket == ticket; });
    if (running != running_.end()) {
        running_.erase(running);
        StartQueued();
    }
    const auto found = std::find_if(jobs_.begin(), jobs_.end(),
                                    [ticket](TJob* job) { return job->ticket == ticket; });
    if (found == jobs_.end() || !InterlockedCompareExchange(&(*found)->done, 0, 0))
        return std::nullopt;
    TJob* job = *found;
    jobs_.erase(found);
    std::vector<TFileFacts> answers = std::move(job->answers);
    Release(job);
    return answers;
}
