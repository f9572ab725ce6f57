/*
 * Fetches files on a thread of its own and reports them on the main one. downloadUrl queues a job,
 * Run fetches it and queues the result, and the scheduler's timer hands over one result a call.
 * Both queues are shared under m_mutex.
 */
#include "foundation/download/AsynDownload_QX_Thread.h"

#include <curl/curl.h>

#include "engine/core/Scheduler.h"
#include "engine/storage/Files.h"
#include "foundation/Trace.h"
#include "foundation/settings/Settings.h"

AsynDownload_QX_Thread::AsynDownload_QX_Thread() {
    // Done before Start, so that libcurl is set up before the worker can use it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    engine::Scheduler::instance().schedule(this, &AsynDownload_QX_Thread::OnVexosSchedulerTimer);
    Start();
}

std::string AsynDownload_QX_Thread::getUpdatePath() {
    return engine::Files::writableFolder() + "FishDownload/";
}

std::string AsynDownload_QX_Thread::addressOf(const std::string& name) {
    return Settings::get().downloadService + "/reef2OnlineQX/" + name;
}

void AsynDownload_QX_Thread::downloadUrl(AsynDownload_QX_Callback* callback, const std::string& name) {
    // One callback serves all jobs, so the latest caller gets every result. It and m_justQueued
    // stay on the main thread and need no lock.
    m_callback = callback;
    m_justQueued = true;
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({addressOf(name), getUpdatePath()});
    m_jobQueued.notify_one();
}

void AsynDownload_QX_Thread::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_jobQueued.wait(lock, [this] { return !m_jobs.empty(); });
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();

        // Unlocked while fetching, or the main thread would wait out the transfer.
        lock.unlock();
        const FetchResult outcome = fetchFile(job.address, job.folder);
        lock.lock();
        m_results.push_back({job.address, outcome});
    }
}

void AsynDownload_QX_Thread::OnVexosSchedulerTimer() {
    if (std::exchange(m_justQueued, false)) return;

    std::unique_lock lock(m_mutex);
    if (m_results.empty()) return;
    const Result result = std::move(m_results.front());
    m_results.pop_front();
    // Unlocked before the callback, which may call downloadUrl and lock the mutex again.
    lock.unlock();

    logResult(result);
    m_callback->downloadFinish(result.address, result.outcome == FetchResult::Fetched);
}

// A file that the service does not offer is no fault, and a service that is down is worth one line, not one a file.
void AsynDownload_QX_Thread::logResult(const Result& result) {
    // Of three unreachable files in a row only the first is logged; any other outcome resets this.
    const bool wasDown = std::exchange(m_serviceDown, result.outcome == FetchResult::Unreachable);
    const std::string line =
        "default download " + result.address + (result.outcome == FetchResult::Fetched ? " success" : " failt");
    if (result.outcome == FetchResult::Failed || (m_serviceDown && !wasDown && !Settings::get().offline)) {
        engine::log(line);
    } else {
        trace(line);
    }
}
