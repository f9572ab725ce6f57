/*
 * Passes requests through a locked queue to one detached thread, which performs them in turn with
 * libcurl's blocking call and posts each answer to the Scheduler, whose update() runs the
 * callback. A slow request therefore holds up those queued behind it, up to its timeout.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/PendingWork.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr size_t kLargestBody = 16 << 20;

size_t appendToBody(char* data, size_t, size_t size, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Taking fewer bytes than were given makes libcurl abort the transfer, so a body beyond 16 <<
    // 20 = 16,777,216 bytes ends as an error.
    if (body.size() + size > kLargestBody) return 0;
    body.append(data, size);
    return size;
}

HttpResponse perform(const HttpRequest& request) {
    HttpResponse response;
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps libcurl from using signals for its timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (request.body) {
        // libcurl keeps only the pointer, so the request must outlive the transfer; the explicit
        // size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    // Drops any partial body and leaves the status 0. An answer such as 404 is no failure here and
    // keeps its status and body.
    if (result != CURLE_OK) return {.error = curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

class Worker {
public:
    struct Job {
        HttpRequest request;
        std::function<void(const HttpResponse&)> callback;
        PendingWork pending;
    };

    Worker() {
        // Runs before the thread starts, so that no transfer can precede it.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::thread([this] { run(); }).detach();
    }

    void add(Job job) {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        m_added.notify_one();
    }

private:
    Job take() {
        std::unique_lock lock(m_mutex);
        m_added.wait(lock, [this] { return !m_jobs.empty(); });
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }

    [[noreturn]] void run() {
        for (;;) {
            Job job = take();
            // The answer is posted before `job` dies at the end of the turn, so the pending count
            // falls only once the callback is queued.
            Scheduler::instance().post(
                [callback = std::move(job.callback), response = perform(job.request)] { callback(response); });
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<Job> m_jobs;
};

}  // namespace

void sendHttpRequest(HttpRequest request, std::function<void(const HttpResponse&)> callback) {
    // Never deleted, since the detached thread uses it for as long as the process runs.
    static auto* worker = new Worker;
    // Handed over between frames, so that the frame of the answer never depends on how fast it comes.
    Director::instance().atEndOfFrame([request = std::move(request), callback = std::move(callback)] {
        // The empty braces construct the job's PendingWork, so the request counts as in flight
        // from here, not from the call to sendHttpRequest().
        worker->add({request, callback, {}});
    });
}

}  // namespace engine
