#include "engine/platform/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/AllocationCounter.h"
#include "LocalServer.h"
#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One local HTTP and HTTPS server (web_test_server.py) with a self-signed certificate made for
// this run, shared by every test of the suite.
class WebClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing_support::UnsetProxyVariables();
        std::string pattern = (fs::temp_directory_path() / "web-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        cert_ = dir_ / "cert.pem";
        std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            (dir_ / "key.pem").string() + "' -out '" + cert_.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make the test certificate";
        const std::string line = server_.Start(WEB_TEST_SERVER, {cert_.string(), (dir_ / "key.pem").string()});
        ASSERT_EQ(std::sscanf(line.c_str(), "PORTS %d %d", &httpPort_, &httpsPort_), 2) << "server said: " << line;
    }

    static void TearDownTestSuite() {
        server_.Stop();
        fs::remove_all(dir_);
    }

    static std::string Http(const char* path) { return "http://127.0.0.1:" + std::to_string(httpPort_) + path; }
    static std::string Https(const char* path) { return "https://127.0.0.1:" + std::to_string(httpsPort_) + path; }

    // Polls as the frame loop would until the request is done (bounded so a fault cannot hang).
    static void Await(WebClient& client, const WebRequest& request) {
        for (int i = 0; i < 10000 && !request.IsDone(); ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    static inline fs::path dir_;
    static inline fs::path cert_;
    static inline testing_support::LocalServer server_;
    static inline int httpPort_ = 0;
    static inline int httpsPort_ = 0;
};

TEST_F(WebClientTest, ReadsTheDateHeaderCaseInsensitively) {
    WebClient client;
    auto first = client.Get(Http("/date"));
    auto second = client.Get(Http("/date"));
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(client.ActiveCount(), 2u);
    Await(client, *first);
    Await(client, *second);
    for (const auto& request : {first, second}) {
        ASSERT_TRUE(request->Succeeded()) << request->ErrorMessage();
        EXPECT_EQ(request->StatusCode(), 200);
        EXPECT_EQ(request->Body(), "with date");
        ASSERT_NE(request->FindResponseHeader("DATE"), nullptr);
        EXPECT_EQ(request->FindResponseHeader("date"), request->FindResponseHeader("Date"));
        EXPECT_EQ(request->GetResponseHeader("x-test-header"), "Mixed Case Value");
        DateTime date;
        std::string error;
        ASSERT_TRUE(DateTime::TryParseExact(request->GetResponseHeader("date"), "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
                                            date, &error))
            << error;
        EXPECT_LT((date - DateTime::Now()).Duration().TotalMinutes(), 10.0);
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(WebClientTest, AnAnswerWithoutDateHasNoDateHeader) {
    WebClient client;
    auto request = client.Get(Http("/nodate"));
    Await(client, *request);
    ASSERT_TRUE(request->Succeeded()) << request->ErrorMessage();
    EXPECT_EQ(request->FindResponseHeader("date"), nullptr);
    EXPECT_EQ(request->GetResponseHeader("Date"), "");
    EXPECT_FALSE(request->ResponseHeaders().empty());
    EXPECT_EQ(request->Body(), "no date");
}

TEST_F(WebClientTest, FailuresAreTold) {
    WebClient client;
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(testing_support::RefusingPort()) + "/date");
    auto missing = client.Get(Http("/status/404"));
    auto slow = client.Get(Http("/slow"), WebRequestOptions{0.3});
    auto fileScheme = client.Get("file:///etc/passwd");
    for (const auto& request : {refused, missing, slow, fileScheme}) Await(client, *request);

    EXPECT_EQ(refused->Error(), WebError::ConnectionFailed) << refused->ErrorMessage();
    EXPECT_EQ(refused->StatusCode(), 0);
    EXPECT_FALSE(refused->ErrorMessage().empty());
    EXPECT_EQ(missing->Error(), WebError::HttpStatus);
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_EQ(missing->Body(), "missing");
    EXPECT_EQ(slow->Error(), WebError::Timeout) << slow->ErrorMessage();
    EXPECT_EQ(fileScheme->Error(), WebError::InvalidAddress) << fileScheme->ErrorMessage();
    EXPECT_TRUE(fileScheme->Body().empty());
    for (const auto& request : {refused, missing, slow, fileScheme}) EXPECT_FALSE(request->Succeeded());
}

TEST_F(WebClientTest, SelfSignedCertificateNeedsItsCaFile) {
    WebClient client;
    auto untrusted = client.Get(Https("/date"));
    Await(client, *untrusted);
    EXPECT_EQ(untrusted->Error(), WebError::Tls) << untrusted->ErrorMessage();
    EXPECT_EQ(untrusted->FindResponseHeader("date"), nullptr);

    client.SetCaBundlePath(cert_);
    auto trusted = client.Get(Https("/date"));
    Await(client, *trusted);
    ASSERT_TRUE(trusted->Succeeded()) << trusted->ErrorMessage();
    EXPECT_NE(trusted->FindResponseHeader("Date"), nullptr);
}

TEST_F(WebClientTest, DroppedRequestsAndShutdownAreSafe) {
    auto client = std::make_unique<WebClient>();
    client->Get(Http("/slow"));  // the caller lets go at once
    client->Poll();
    EXPECT_EQ(client->ActiveCount(), 0u);

    auto pending = client->Get(Http("/slow"));
    client->Poll();
    client.reset();
    EXPECT_TRUE(pending->IsDone());
    EXPECT_EQ(pending->Error(), WebError::Aborted);
}

TEST_F(WebClientTest, StaticGetUsesTheMainClient) {
    auto orphan = WebRequest::Get(Http("/date"));
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_EQ(orphan->Error(), WebError::Aborted);

    Engine engine;
    WebClient& client = engine.Add<WebClient>();
    auto request = WebRequest::Get(Http("/date"));
    Await(client, *request);
    EXPECT_TRUE(request->Succeeded()) << request->ErrorMessage();
}

TEST_F(WebClientTest, AnIdlePollDoesNotAllocate) {
    WebClient client;
    uint64_t before = engine::AllocationCounter::Count();
    for (int i = 0; i < 1000; ++i) client.Poll();
    EXPECT_EQ(engine::AllocationCounter::Count(), before);

    auto request = client.Get(Http("/date"));
    EXPECT_GT(engine::AllocationCounter::Count(), before) << "the counter sees allocations";
    Await(client, *request);
    before = engine::AllocationCounter::Count();
    for (int i = 0; i < 1000; ++i) client.Poll();
    EXPECT_EQ(engine::AllocationCounter::Count(), before);
}

}  // namespace
}  // namespace engine
