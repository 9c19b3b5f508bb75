#include "LookUps.h"

#include <algorithm>

// A look-up's own data, shared by the window's side and the thread that runs it: the
// last of the two to let go of it frees it.
struct TLookUps::TJob {
    LONG references = 1;
    TFileQuery query = nullptr;
    std::vector<TPath> paths;
    HWND owner = nullptr;
    UINT message = 0;
    unsigned ticket = 0;
    bool started = false; // the window's side only
    std::vector<TFileFacts> answers;
    volatile LONG done = 0; // the answers are written
};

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
    job->owner = owner_;
    job->message = message_;
    job->ticket = lastTicket_;
    jobs_.push_back(job);
    StartQueued();
    return lastTicket_;
}

void TLookUps::StartQueued() {
    for (TJob* job : jobs_)
        if (running_.size() < maxRunning_ && !job->started) Start(job);
}

void TLookUps::Start(TJob* job) {
    job->started = true;
    running_.push_back(job->ticket);
    // The thread's own share of the job. A small stack: it calls the file system only.
    InterlockedIncrement(&job->references);
    HANDLE thread =
        CreateThread(nullptr, 64 * 1024, Run, job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread) {
        CloseHandle(thread);
        return;
    }
    // No thread: the look-up answers that it found nothing, as one that failed does.
    InterlockedDecrement(&job->references);
    job->answers.assign(job->paths.size(), TFileFacts{});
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
        // Out of memory: the look-up found nothing.
        job->answers.clear();
    }
    job->answers.resize(job->paths.size());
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
}

std::optional<std::vector<TFileFacts>> TLookUps::Answered(WPARAM message) {
    const unsigned ticket = static_cast<unsigned>(message);
    // Its thread is done, dropped or not: a queued look-up takes its place.
    const auto running = std::find(running_.begin(), running_.end(), ticket);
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
