// The file system as a test holds it, as a server that does not answer holds it: every
// query of a path waits until the test lets that path (or every path) through, then
// answers as the answer function does (the real file system unless the test says
// otherwise). The threads that asked are kept, so that a test can end only once each
// of them has ended.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "LookUps.h"

class THeldFiles {
  public:
    static TFileFacts Query(const TPath& path) {
        std::unique_lock<std::mutex> lock(mutex_);
        HANDLE self = nullptr;
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self,
                        SYNCHRONIZE, FALSE, 0);
        threads_.push_back(self);
        asked_.push_back(path.Units());
        changed_.notify_all();
        changed_.wait(lock, [&] { return all_ || let_.count(path.Units()) != 0; });
        const TFileQuery answer = answer_;
        lock.unlock();
        return answer(path);
    }
    // Holds every path from now on, with nothing asked so far; the answers come from the
    // function given.
    static void Hold(TFileQuery answer = QueryFileFacts) {
        std::lock_guard<std::mutex> lock(mutex_);
        all_ = false;
        let_.clear();
        asked_.clear();
        answer_ = answer;
    }
    static void Let(const std::wstring& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        let_.insert(path);
        changed_.notify_all();
    }
    // From now on every path goes through.
    static void LetAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        all_ = true;
        changed_.notify_all();
    }
    static std::vector<std::wstring> Asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }
    static bool WasAsked(const std::wstring& path) {
        const auto asked = Asked();
        return std::find(asked.begin(), asked.end(), path) != asked.end();
    }
    // Waits until each thread that has asked so far has ended; false when none had asked
    // since the last call.
    static bool EndThreads() {
        std::vector<HANDLE> threads;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            threads.swap(threads_);
        }
        for (HANDLE thread : threads) {
            EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
            CloseHandle(thread);
        }
        return !threads.empty();
    }

  private:
    static inline std::mutex mutex_;
    static inline std::condition_variable changed_;
    static inline bool all_ = true;
    static inline std::set<std::wstring> let_;
    static inline std::vector<std::wstring> asked_;
    static inline std::vector<HANDLE> threads_;
    static inline TFileQuery answer_ = QueryFileFacts;
};
