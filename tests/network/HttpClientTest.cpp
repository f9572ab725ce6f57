/*
 * Exercises KTHttpClient against a local ScriptedWeb that echoes a query parameter, or answers 404
 * for one path. Requests are started at once, and their answers reach a Receiver while frames run,
 * so each test queues its requests, runs for a moment and compares the collected answers. Covered
 * are the error codes, the cancelling of requests and what the header mode puts on the wire.
 */
#include <gmock/gmock.h>

#include "ScriptedWeb.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/text/Md5.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using HeaderMode = KTHttpClient::HeaderMode;

namespace {

struct Answer {
    int requestId;
    int error;
    std::string data;

    bool operator==(const Answer&) const = default;
};

// Writes into a list owned by the test, not by the receiver. An answer that came for a destroyed
// receiver could thus still be noticed.
struct Receiver : WebclientCallback {
    explicit Receiver(std::vector<Answer>& answers) : answers(answers) {}
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId, int error) override {
        answers.push_back({requestId, error, data});
    }

    std::vector<Answer>& answers;
};

class HttpClientTest : public EngineTest {
protected:
    static std::string url(const std::string& path) { return Settings::get().webService + path; }

    ScriptedWeb m_web{[](const httplib::Request& request, httplib::Response& response) {
        response.status = request.path == "/missing" ? 404 : 200;
        response.set_content(request.get_param_value("echo"), "text/plain");
    }};
    KTHttpClient& m_client = *KTHttpClient::share();
    std::vector<Answer> m_answers;
    Receiver m_receiver{m_answers};
};

TEST_F(HttpClientTest, EveryFailureHasANonZeroError) {
    // Holds characters that have a meaning in an address, such as & and #, besides a space and
    // UTF-8, so the echo matches only if the encoding covers them.
    const std::string awkward = "鱼 &=+%/#,~";
    m_client.AsyncGetWebsiteContent(url("/?echo=" + KTHttpClient::percentEncode(awkward)), &m_receiver, 1);
    m_client.AsyncGetWebsiteContent(url("/"), &m_receiver, 2);
    m_client.AsyncGetWebsiteContent(url("/missing?echo=sorry"), &m_receiver, 3);
    m_client.AsyncGetWebsiteContent("http://127.0.0.1:0/", &m_receiver, 4);
    // Without a scheme the address brings no callback at all, hence four answers for five
    // requests.
    m_client.AsyncGetWebsiteContent("127.0.0.1/", &m_receiver, 5);
    run(0.1);
    // An empty body with status 200 is no error. A 404 gives its status as the error and drops the
    // text "sorry", and a failed connection gives -1.
    EXPECT_THAT(m_answers, ElementsAre(Answer{1, 0, awkward}, Answer{2, 0, ""}, Answer{3, 404, ""}, Answer{4, -1, ""}));
}

TEST_F(HttpClientTest, CancelledRequestsAreDroppedAndALaterOneWithTheSameIdIsNot) {
    {
        Receiver gone(m_answers);
        m_client.AsyncGetWebsiteContent(url("/"), &gone, 9);
        // Two requests share a receiver and an id, and both must go when the receiver is
        // destroyed.
        m_client.AsyncGetWebsiteContent(url("/"), &gone, 9);
    }
    m_client.AsyncGetWebsiteContent(url("/?echo=old"), &m_receiver, 1);
    m_client.AsyncGetWebsiteContent(url("/?echo=other"), &m_receiver, 2);
    EXPECT_TRUE(m_client.AsyncStopReq(&m_receiver, 1));
    EXPECT_FALSE(m_client.AsyncStopReq(&m_receiver, 3));
    // Cancelling applies to requests already made, so this one with the same id must still be
    // answered.
    m_client.AsyncGetWebsiteContent(url("/?echo=new"), &m_receiver, 1);
    run(0.1);
    EXPECT_THAT(m_answers, ElementsAre(Answer{2, 0, "other"}, Answer{1, 0, "new"}));
}

TEST_F(HttpClientTest, TheHeaderModeDecidesMethodBodyAndHeaders) {
    // No receiver is given, as the test looks at what the server got and not at the answers.
    m_client.AsyncGetWebsiteContent(url("/a"), nullptr, 0, "{}");
    m_client.AsyncGetWebsiteContent(url("/b"), nullptr, 0, {}, HeaderMode::Json);
    m_client.AsyncGetWebsiteContent(url("/c"), nullptr, 0, "x", HeaderMode::JsonAndExtra, "Extra: 1", KTHttpClient::Method::Get);
    m_client.AsyncGetWebsiteContent(url("/d/e"), nullptr, 0, "x", HeaderMode::JsonAndToken);
    run(0.1);

    const auto requests = m_web.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method + requests[0].body, "POST{}");
    // In Json mode an empty body is sent as "0".
    EXPECT_EQ(requests[1].method + requests[1].body, "POST0");
    EXPECT_EQ(requests[1].get_header_value("Content-Type"), "application/json;charset=UTF-8");
    // The method given explicitly wins, although a body was passed as well.
    EXPECT_EQ(requests[2].method + requests[2].get_header_value("Extra"), "GET1");
    // The token is the MD5 of the application key followed by the path, here /d/e without the
    // host.
    EXPECT_EQ(requests[3].get_header_value("token"), md5_str(Settings::get().applicationKey + "/d/e"));
}

}  // namespace
