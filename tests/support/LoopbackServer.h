// The HTTP and HTTPS test server of one test binary (loopback_server.py on
// 127.0.0.1), started on first use and stopped when the binary ends. Its
// switches and counters therefore never leak into another test binary; tests
// of one binary call Reset() where they depend on them.
//
// Ports are picked by the system; the demo port 18080 is never used. On
// start the server gets a throw-away CA and certificates made with openssl
// in its own temporary folder, and VELLORA_CA_FILE is pointed at that CA for
// this process, so HTTPS through the transfer client trusts it alone.
//
//   HttpsUrl(kTrusted, ...)    certificate for 127.0.0.1 and "localhost",
//                              signed by the test CA
//   HttpsUrl(kUnsigned, ...)   certificate for 127.0.0.1 the CA did not sign
//   HttpsUrl(kWrongHost, ...)  signed by the CA for another host name
//
// Routes and control requests: see the script's description.
#pragma once

#include "tests/support/ChildProcess.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {

class LoopbackServer {
public:
    enum TlsPort { kTrusted, kUnsigned, kWrongHost };

    // The login the bank-account check route accepts.
    static constexpr const char* kCheckUser = "pruefer";
    static constexpr const char* kCheckPassword = "konto-pruefung";

    // The server script (for tests that start it with other arguments).
    static std::string ScriptPath();

    // The running server of this binary; starts it on the first call. Fails
    // the calling test (and answers a server whose IsRunning is false) when
    // it cannot start.
    static LoopbackServer& Get();

    bool IsRunning() const { return running; }

    // "http://127.0.0.1:<port>/" + path (path without leading '/').
    std::string Url(const std::string& path) const;
    std::string HttpsUrl(TlsPort port, const std::string& path) const;
    int HttpPort() const { return ports.at("http"); }
    int ProxyPort() const { return ports.at("proxy"); }

    // The folder served below /files/ and to the lab routes ("coupon/",
    // "check/"); tests put their files here.
    const std::string& FilesRoot() const { return filesRoot; }
    // The CA file VELLORA_CA_FILE names.
    const std::string& CaFile() const { return caFile; }

    // Requests that reached a route (the first path segment) since the start
    // or the last Reset; -1 when the server did not answer.
    int Hits(const std::string& route) const;
    // Clears counters, switches, the upload record and the proxy log.
    void Reset() const;
    // Sets a per-route switch, e.g. Set("upload-status", "500").
    void Set(const std::string& name, const std::string& value) const;
    // The last POST or PUT received: method, path, parts, field, filename,
    // content-type, auth ("user:password" or "none"), stored (a file path
    // holding the received content).
    std::map<std::string, std::string> LastUpload() const;
    // The URLs the proxy relayed, in order.
    std::vector<std::string> ProxyLog() const;

    ~LoopbackServer();

private:
    LoopbackServer();
    bool Start();
    bool MakeCertificates(const std::string& folder);
    std::string Control(const std::string& request) const;

    bool running = false;
    std::string folder;
    std::string filesRoot;
    std::string caFile;
    std::map<std::string, int> ports;
    std::unique_ptr<ChildProcess> process;
};

} // namespace fixtures
