/*
 * Runs a Python server as a child process, learns its ports from the first line it prints and
 * questions it over plain HTTP. Get() builds the one static server, whose constructor calls
 * Start(): folder, certificates, child process and port line come in that order, as each step
 * needs what the one before it made. Hits, Reset, Set, LastUpload and ProxyLog all go through
 * Control, which opens a new connection per request and answers an empty string on failure.
 */
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fixtures {

namespace {

const char* const kPython = "/usr/bin/python3";

std::string TempParent()
{
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
        // A variable that is set but empty counts as unset, so the next name is tried.
        if (const char* value = std::getenv(name); value && *value)
            return value;
    }
    return "/tmp";
}

// One certificate with a new P-256 key in folder + stem + ".pem" / ".key":
// signed by the CA of that folder, or self-signed.
bool MakeCertificate(const std::string& folder, const std::string& stem, const std::string& subject,
                     const std::vector<std::string>& extensions, bool signedByCa)
{
    // With -x509 a finished certificate is written instead of a signing request, and -nodes leaves
    // the key unencrypted, so no passphrase is asked for.
    std::vector<std::string> argv = {"/usr/bin/openssl", "req", "-x509", "-newkey", "ec",
                                     "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                     "-days", "2", "-subj", subject,
                                     "-keyout", folder + stem + ".key",
                                     "-out", folder + stem + ".pem"};
    // The CA's two files must already be in the folder. Without these arguments the new key signs
    // its own certificate.
    if (signedByCa)
        argv.insert(argv.end(), {"-CA", folder + "ca.pem", "-CAkey", folder + "ca.key"});
    for (const std::string& extension : extensions)
        argv.insert(argv.end(), {"-addext", extension});
    return RunChildProgram(argv) == 0;
}

} // namespace

LoopbackServer& LoopbackServer::Get()
{
    // Built once, on the first call. A failed start is not tried again, so each later call adds a
    // failure to its own test as well.
    static LoopbackServer server;
    if (!server.running)
        ADD_FAILURE() << "The loopback test server is not running.";
    return server;
}

LoopbackServer::LoopbackServer() : process(std::make_unique<ChildProcess>())
{
    running = Start();
}

LoopbackServer::~LoopbackServer()
{
    // The child is stopped before its folder is deleted. Removal errors are dropped, because an
    // exception leaving a destructor would end the program. The folder is empty when none could be
    // made.
    process->Stop();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

bool LoopbackServer::MakeCertificates(const std::string& tls)
{
    const std::string leaf = "basicConstraints=critical,CA:FALSE";
    const std::string local = "subjectAltName=IP:127.0.0.1,DNS:localhost";
    // "ca" comes first because "local" and "wrong-host" are signed with its key, and the chain
    // stops at the first failure. "unsigned" carries the same names as "local" and differs by its
    // signer, while "wrong-host" has the right signer and differs by its name, so each tests one
    // cause of refusal.
    return MakeCertificate(tls, "ca", "/CN=Vellora Test CA",
                           {"keyUsage=critical,keyCertSign,cRLSign"}, false) &&
           MakeCertificate(tls, "local", "/CN=127.0.0.1", {local, leaf}, true) &&
           MakeCertificate(tls, "unsigned", "/CN=127.0.0.1", {local, leaf}, false) &&
           MakeCertificate(tls, "wrong-host", "/CN=other.invalid",
                           {"subjectAltName=DNS:other.invalid", leaf}, true);
}

bool LoopbackServer::Start()
{
    std::string pattern = TempParent() + "/vellora-loopback-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        return false;
    folder = pattern + "/";
    filesRoot = folder + "files/";
    const std::string store = folder + "store/";
    const std::string tls = folder + "tls/";
    for (const std::string& sub : {filesRoot, store, tls})
        std::filesystem::create_directory(sub);
    if (!MakeCertificates(tls)) {
        ADD_FAILURE() << "openssl could not make the test certificates";
        return false;
    }
    caFile = tls + "ca.pem";

    // Only the server runs in C.UTF-8; the test binary keeps its locale.
    if (!process->Start({kPython, VELLORA_LOOPBACK_SCRIPT, "--root", filesRoot, "--store", store,
                         "--tls", tls, "--check-user", kCheckUser, "--check-password",
                         kCheckPassword},
                        {"LANG=C.UTF-8"}))
        return false;
    std::string line;
    if (!process->ReadLine(line, std::chrono::seconds(60)) || line.rfind("ports ", 0) != 0) {
        process->Stop();
        return false;
    }
    // For "ports http=4001 https=4002", substr(6) drops "ports " and each word is split at its
    // '=', giving ports["http"] = 4001 and ports["https"] = 4002. Words without '=' are skipped.
    std::istringstream words(line.substr(6));
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos)
            ports[word.substr(0, equals)] = std::atoi(word.c_str() + equals + 1);
    }
    // The 1 overwrites a value that is already set. A start that failed further up leaves the
    // variable as it was.
    setenv("VELLORA_CA_FILE", caFile.c_str(), 1);
    // HttpPort and ProxyPort use at(), which throws for a missing name. The two other TLS ports
    // are not required, since HttpsUrl falls back to port 0.
    return ports.count("http") && ports.count("https") && ports.count("proxy");
}

std::string LoopbackServer::ScriptPath()
{
    return VELLORA_LOOPBACK_SCRIPT;
}

std::string LoopbackServer::Url(const std::string& path) const
{
    // Port 0 is used when the server is not running, so that HttpPort() is not called without an
    // entry to find.
    return "http://127.0.0.1:" + std::to_string(running ? HttpPort() : 0) + "/" + path;
}

std::string LoopbackServer::HttpsUrl(TlsPort port, const std::string& path) const
{
    // Indexed by TlsPort, so the names must keep the order of its enumerators.
    static const char* const kNames[] = {"https", "https-unsigned", "https-wrong-host"};
    const auto found = ports.find(kNames[port]);
    const int number = found == ports.end() ? 0 : found->second;
    return "https://127.0.0.1:" + std::to_string(number) + "/" + path;
}

std::string LoopbackServer::Control(const std::string& request) const
{
    if (!running)
        return std::string();
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::string();
    // The 30 seconds limit each single send or receive, not the whole exchange.
    timeval guard{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(HttpPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The request is put in unencoded, so callers pass text that is valid in a URL. The loop
        // below reads until the server closes the connection, the usual end of an HTTP/1.0 answer.
        // MSG_NOSIGNAL makes a closed connection an error result instead of a signal that would
        // end the test binary.
        const std::string text = "GET /control/" + request + " HTTP/1.0\r\n\r\n";
        if (send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size())) {
            char buffer[4096];
            ssize_t got;
            while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    // The body starts after the first blank line, four characters long with its line ends. The
    // status line is not checked, so the body of an error answer is returned too.
    const size_t body = answer.find("\r\n\r\n");
    return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

int LoopbackServer::Hits(const std::string& route) const
{
    const std::string answer = Control("hits?route=" + route);
    return answer.rfind("hits=", 0) == 0 ? std::atoi(answer.c_str() + 5) : -1;
}

void LoopbackServer::Reset() const
{
    Control("reset");
}

void LoopbackServer::Set(const std::string& name, const std::string& value) const
{
    Control("set?" + name + "=" + value);
}

std::map<std::string, std::string> LoopbackServer::LastUpload() const
{
    std::map<std::string, std::string> record;
    std::istringstream lines(Control("last-upload"));
    std::string line;
    while (std::getline(lines, line)) {
        // Split at the first '=', so a value may hold more of them: "a=b=c" gives "a" the value
        // "b=c".
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

std::vector<std::string> LoopbackServer::ProxyLog() const
{
    std::vector<std::string> urls;
    std::istringstream lines(Control("proxy-log"));
    std::string line;
    while (std::getline(lines, line))
        urls.push_back(line);
    return urls;
}

} // namespace fixtures
