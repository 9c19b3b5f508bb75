// Look-ups of the file system off the window's thread. A window asks for the facts of
// some paths and goes on; each look-up runs on a thread of its own and, once it has its
// answer, posts the window a message that names it by its ticket (wParam); the window
// then takes the answer. A look-up that waits for a server that does not answer holds up
// nothing but its own thread, which ends with the process if it has not ended before:
// nothing waits for it, and it touches nothing but what it owns.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "FileInfo.h"

// What a look-up asks of the file system for each path: QueryFileFacts, or a stand-in.
using TFileQuery = TFileFacts (*)(const TPath& path);

class TLookUps {
  public:
    // At most maxRunning look-ups whose answer is still wanted run at once; a later one
    // starts when an earlier one answers or is dropped. One that was dropped before it
    // started never starts. A dropped one that still runs frees its place, so look-ups
    // left behind on a server that does not answer never hold up the newest; only in a
    // folder where perFolder of them still run does a new look-up wait for one of them,
    // which keeps the threads that such a server holds bounded by the folders typed.
    explicit TLookUps(TFileQuery query = QueryFileFacts, std::size_t maxRunning = 8,
                      std::size_t perFolder = 2)
        : query_(query), maxRunning_(maxRunning), perFolder_(perFolder) {}
    ~TLookUps();
    TLookUps(const TLookUps&) = delete;
    TLookUps& operator=(const TLookUps&) = delete;

    // The window the answers go to, and their message.
    void SetOwner(HWND owner, UINT message) {
        owner_ = owner;
        message_ = message;
    }
    // Starts a look-up of the paths, asked in their order; returns its ticket, never 0.
    unsigned Ask(std::vector<TPath> paths);
    // Forgets a look-up: its answer, when it comes, is dropped. Ticket 0 is none.
    void Drop(unsigned ticket);
    // For the owner's message: the answer of the look-up that it names, one fact per
    // path, which is then forgotten; nothing when that look-up was dropped. Where no
    // thread could be made for it, every fact is unknown.
    std::optional<std::vector<TFileFacts>> Answered(WPARAM ticket);
    // Look-ups asked and neither answered nor dropped.
    std::size_t Waiting() const { return jobs_.size(); }
    // Threads started and not yet answered, dropped ones included.
    std::size_t Running() const { return running_.size(); }

  private:
    struct TJob;
    // A started look-up until its thread answers.
    struct TRunning {
        unsigned ticket;
        std::wstring folder; // of its first path
        bool dropped;
    };
    static DWORD WINAPI Run(void* job) noexcept;
    static void Release(TJob* job);
    bool CanStart(const TJob& job) const;
    void Start(TJob* job);
    // The ones asked and not yet started, in their order, while there is room.
    void StartQueued();

    TFileQuery query_;
    std::size_t maxRunning_, perFolder_;
    HWND owner_ = nullptr;
    UINT message_ = 0;
    unsigned lastTicket_ = 0;
    std::vector<TJob*> jobs_;       // asked, not yet answered or dropped; each held once
    std::vector<TRunning> running_; // started, not yet answered, dropped or not
};
