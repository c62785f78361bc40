/*
 * Sends the four files of an order through FTPStrategy to an FTP server, an SFTP server and an
 * HTTP form receiver on the loopback address, and compares what arrived with what was sent.
 * Parameters describes the servers; Deliver puts that description in force, then selects, starts
 * and awaits one file at a time. The first order server refuses connections in all three tests, so
 * an order file that arrives also shows the move to the next server. The FTP and SFTP tests run
 * with an unusable system proxy and are skipped when their servers are not available.
 */
#include "delivery/FTPStrategy.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/UploadConfiguration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A loopback port nobody listens on while the object lives: it is bound, so
// no other process takes it, and refuses every connection.
class ClosedPort {
public:
    // Binding with port 0 lets the system choose a free port, and getsockname then tells which
    // one. Without a call to listen, connections to it are refused. If a step fails, port_ stays 0
    // and IsOk answers false.
    ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~ClosedPort()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    // A copy would close the same descriptor a second time.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string Text() const { return std::to_string(port_); }
    bool IsOk() const { return port_ != 0; }

private:
    int socket_;
    int port_ = 0;
};

// The system proxy is set and points nowhere: FTP, SFTP and SCP uploads
// never use it, so the deliveries below still arrive.
class ProxyThatGoesNowhere {
public:
    // The body runs after the three variables are set, so the reset makes the next proxy lookup
    // see them. Both spellings of no_proxy are overridden too, since an exemption there could hide
    // the proxy from these transfers.
    explicit ProxyThatGoesNowhere(const ClosedPort& closed)
        : proxy("https_proxy", ("127.0.0.1:" + closed.Text()).c_str()),
          noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr)
    {
        ResetSystemProxyForTesting();
    }
    ~ProxyThatGoesNowhere() { ResetSystemProxyForTesting(); }

private:
    ScopedEnv proxy, noProxy, noProxyUpper;
};

// The four files of an order, as the export page hands them over.
struct OrderFile {
    // Serves both as the name of the source file and as the name expected on the server.
    std::string destination;
    std::string content;
};

class UploadDeliveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(closed.IsOk());
        // The requested sizes are 1000, 101000, 201000 and 301000 bytes. The name is appended to
        // the content, so files swapped on the way would not compare equal.
        for (size_t i = 0; i < 4; ++i) {
            const std::string name = i == 0 ? UniqueName("-order.dat")
                                   : i == 3 ? UniqueName("-N.dat")
                                            : UniqueName("-" + std::to_string(i) + ".dat");
            files.push_back({name, EveryByteContent(100000 * i + 1000) + name});
        }
    }

    // Order server 0 is an FTP server on a closed port, so every delivery
    // shows that the search goes on to server 1: the server under test, as
    // are the data and finish servers.
    UploadParameters Parameters(const std::string& proto, const std::string& host,
                                const std::string& user, const std::string& password,
                                const std::string& folder) const
    {
        // The entry for order server 0 has no folder and no protocol, as no transfer gets that
        // far.
        UploadParameters parameters = {{"host-order-0", "127.0.0.1:" + closed.Text()},
                                       {"user-order-0", user},
                                       {"pass-order-0", password}};
        // The kind and the number form the key, for example "host-order-1" or "dir-data-0". All
        // three sets of entries describe the same server.
        const std::pair<const char*, int> servers[] = {{"order", 1}, {"data", 0}, {"finish", 0}};
        for (const auto& [kind, n] : servers) {
            const std::string suffix = std::string(kind) + "-" + std::to_string(n);
            parameters.push_back({"host-" + suffix, host});
            parameters.push_back({"user-" + suffix, user});
            parameters.push_back({"pass-" + suffix, password});
            parameters.push_back({"dir-" + suffix, folder});
            // With an empty protocol the entry is left out altogether. The FTP test relies on
            // this.
            if (!proto.empty())
                parameters.push_back({"proto-" + suffix, proto});
        }
        return parameters;
    }

    // Delivers the four files as the export page does; `arrived` is asked
    // after each finished event whether file i reached the server intact.
    void Deliver(const UploadParameters& parameters,
                 const std::function<bool(const OrderFile&)>& arrived)
    {
        // Declared before the strategy, so the parameters are in force when it is built and until
        // it is gone.
        const ScopedUploadConfiguration configuration(parameters);
        FTPStrategy strategy(FTPStrategy::kOrderRetries, FTPStrategy::kFirstFileIsOrder);
        for (const OrderFile& file : files)
            strategy.AddFile(wxString::FromUTF8(sources.Write(file.destination, file.content)),
                             wxString::FromUTF8(file.destination));
        TransferEventLog log;
        for (unsigned i = 0; i < strategy.GetFileCount(); ++i) {
            // Selecting comes before starting, and both must report ready. A failed ASSERT ends
            // the delivery here, but the calling test goes on after it.
            ASSERT_EQ(strategy.SelectFile(i), kTransferReady) << i;
            ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 10000),
                      kTransferReady);
            // The transfer reports its end as an event. The log counts over the whole order, so
            // after file i there must be i + 1 finished events. The server is asked, and the next
            // file selected, after that.
            ASSERT_TRUE(log.WaitForFinished(i + 1));
            EXPECT_TRUE(arrived(files[i])) << files[i].destination;
        }
        // One successful finish for each file, and no errors: the refused order server leaves
        // neither an extra event nor a message.
        EXPECT_EQ(log.finished, (std::vector<int>{1, 1, 1, 1}));
        EXPECT_FALSE(log.progress.empty());
        EXPECT_TRUE(strategy.GetErrors().IsEmpty());
    }

    ClosedPort closed;
    ScopedTempDir sources;
    std::vector<OrderFile> files;
};

} // namespace

TEST_F(UploadDeliveryTest, OrderReachesTheFtpServer)
{
    std::string why;
    const TransferServers* servers = TransferServers::Get(why);
    // Without servers the test is skipped, and the reason filled in by Get is shown.
    if (!servers)
        GTEST_SKIP() << why;
    const ProxyThatGoesNowhere proxy(closed);
    // A fresh name with a second level below it. The test does not create these folders on the
    // server itself.
    const std::string folder = UniqueName("") + "/eingang";
    Deliver(Parameters("", "127.0.0.1:" + servers->Value("ftp-port"), servers->Value("ftp-user"),
                       servers->Value("ftp-password"), folder),
            [&](const OrderFile& file) {
                // The server's root is a local folder, so the result is read straight from disk
                // instead of being downloaded.
                return ReadFileBytes(servers->Value("ftp-root") + "/" + folder + "/" +
                                     file.destination) == file.content;
            });
}

TEST_F(UploadDeliveryTest, OrderReachesTheSftpServer)
{
    std::string why;
    const TransferServers* servers = TransferServers::GetWithSftp(why);
    if (!servers)
        GTEST_SKIP() << why;
    // Must stay set during the whole delivery, hence a local variable that lives until the test
    // ends.
    const ScopedEnv knownHosts("VELLORA_KNOWN_HOSTS", servers->Value("known-hosts-good").c_str());
    const ProxyThatGoesNowhere proxy(closed);
    // The folder as a URL path: without its leading '/'.
    const std::string upload = servers->Value("sftp-upload");
    Deliver(Parameters("sftp", "127.0.0.1:" + servers->Value("sftp-port"),
                       servers->Value("sftp-user"), servers->Value("sftp-password"),
                       upload.substr(upload.find_first_not_of('/'))),
            [&](const OrderFile& file) {
                // Reading from disk needs the full path with its leading slash, unlike the folder
                // given to the upload.
                return ReadFileBytes(upload + "/" + file.destination) == file.content;
            });
}

TEST_F(UploadDeliveryTest, OrderReachesTheFormReceiver)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    // Clears earlier records, so LastUpload cannot answer with an upload from another test.
    server.Reset();
    Deliver(Parameters("http", "127.0.0.1:" + std::to_string(server.HttpPort()), "kunde",
                       "geheim", "upload"),
            [&](const OrderFile& file) {
                // Holds just the latest upload, which is enough because Deliver asks after each
                // file. The folder "upload" must appear as the path "/upload/", and user and
                // password joined by a colon.
                auto record = server.LastUpload();
                return record["path"] == "/upload/" && record["auth"] == "kunde:geheim" &&
                       record["filename"] == file.destination &&
                       ReadFileBytes(record["stored"]) == file.content;
            });
}
