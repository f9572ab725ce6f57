// The download worker: fetches the files it is given, one at a time, into the download folder,
// and reports each on the main thread, one a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/PendingWork.h"
#include "foundation/download/AsynDownload_QX_Callback.h"
#include "foundation/download/FileTransfer.h"
#include "foundation/net/CThread.h"

class AsynDownload_QX_Thread : public engine::Object, private CThread {
public:
    AsynDownload_QX_Thread();

    // The download folder, with a closing slash.
    static std::string getUpdatePath();

    // Where the download service keeps a file.
    static std::string addressOf(const std::string& name);

    void downloadUrl(AsynDownload_QX_Callback* callback, const std::string& name);

private:
    struct Job {
        std::string address;
        std::string folder;
        engine::PendingWork pending;
    };

    struct Result {
        std::string address;
        FetchResult outcome = FetchResult::Failed;
    };

    void Run() override;
    void OnVexosSchedulerTimer();
    void logResult(const Result& result);

    AsynDownload_QX_Callback* m_callback = nullptr;
    bool m_serviceDown = false;
    bool m_justQueued = false;  // No result comes in the frame of its job, however quick the worker is.

    std::mutex m_mutex;  // Guards what follows.
    std::condition_variable m_jobQueued;
    std::deque<Job> m_jobs;
    std::deque<Result> m_results;
};
