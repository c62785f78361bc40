/*
 * Runs requests on one libcurl handle, one after another. Each is first prepared, by Prepare or by
 * the upload and download variants built on it, and then run by Perform on the calling thread.
 * During the run libcurl calls back into the static functions, which pass on progress, move the
 * file's bytes and end the transfer once abortRequested is set. Preparing wipes the options of the
 * previous request, so lasting settings live in members and are applied anew each time.
 */
#include "order/transfer/wxCurlBase.h"

#include "order/transfer/LocalFile.h"
#include "order/transfer/TransferRules.h"

#include <cstdlib>

// curl_easy_init can return null. The object still exists then, but Prepare answers null and
// Perform false.
wxCurlBase::wxCurlBase(const wxString& url, const wxString& user, const wxString& password,
                       const char* protocols)
    : handle(curl_easy_init()), protocols(protocols), baseUrl(url), user(ToAsciiText(user)),
      password(ToAsciiText(password))
{
}

wxCurlBase::~wxCurlBase()
{
    if (handle)
        curl_easy_cleanup(handle);
}

void wxCurlBase::SetTimeout(unsigned seconds)
{
    // Zero keeps the values set before; it does not switch the time-outs off.
    if (seconds == 0)
        return;
    lowSpeedTime = static_cast<long>(seconds);
    connectTimeout = static_cast<long>(seconds);
}

CURL* wxCurlBase::Prepare(const wxString& relative, Direction requestDirection)
{
    if (!handle)
        return nullptr;
    // Clears the options but keeps live connections and the DNS cache, so a later request to the
    // same server can reuse them. Every option a request needs must therefore be set after this
    // line.
    curl_easy_reset(handle);
    direction = requestDirection;
    responseCode = 0;
    timedOut = false;
    receiveFile = nullptr;
    requestUrl = ToAsciiText(baseUrl + relative);

    curl_easy_setopt(handle, CURLOPT_URL, requestUrl.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // A redirect is not followed; its answer ends the request.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Transfers run on worker threads, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    if (lowSpeedTime > 0) {
        // Together these two fail a transfer that stays below 1 byte per second for lowSpeedTime
        // seconds.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, lowSpeedTime);
    }
    if (!user.empty() || !password.empty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
    }

    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // A CA file named for the process replaces the system's store.
    if (const char* caFile = std::getenv("VELLORA_CA_FILE"); caFile && *caFile) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile);
        // Drops the certificate directory as well; otherwise it would still count beside the named
        // file.
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(handle, CURLOPT_PROXY_CAINFO, caFile);
        curl_easy_setopt(handle, CURLOPT_PROXY_CAPATH, nullptr);
    }

    // Despite its name this 0 matters: without it libcurl never calls OnXferInfo, and neither
    // progress nor cancelling would work.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &wxCurlBase::OnXferInfo);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    // Answers nobody reads (form posts, PUT, the FTP probe) are dropped
    // instead of going to standard output; requests that keep their answer
    // set their own writer.
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &wxCurlBase::DiscardAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);

    // Comes last so that a derived class can override the options set above.
    SetClassOptions(handle);
    return handle;
}

CURL* wxCurlBase::PrepareUpload(LocalFile& in, const wxString& relative)
{
    const int64_t size = in.Size();
    // The size is announced to the server, so a file whose size cannot be read is refused before
    // the handle is touched.
    if (size < 0)
        return nullptr;
    CURL* handle = Prepare(relative, Direction::kSend);
    if (handle) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, &wxCurlBase::ReadFromFile);
        // libcurl keeps only this pointer, so the file must stay open until Perform has returned.
        curl_easy_setopt(handle, CURLOPT_READDATA, &in);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    }
    return handle;
}

CURL* wxCurlBase::PrepareDownload(LocalFile& out, const wxString& relative)
{
    CURL* handle = Prepare(relative, Direction::kReceive);
    if (handle) {
        // Set after Prepare, which clears receiveFile. The caller's file must outlive Perform.
        receiveFile = &out;
        received = 0;
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &wxCurlBase::WriteToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        // An announced length beyond the bound fails before the body flows;
        // libcurl reads 0 as "no bound", which WriteToFile covers.
        if (receiveLimit > 0)
            curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(receiveLimit));
        if (timeLimit > 0)
            curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeLimit);
    }
    return handle;
}

bool wxCurlBase::Perform()
{
    // Prepare does not clear abortRequested, so a cancel that arrives between preparing and
    // performing still stops the request here.
    if (!handle || abortRequested)
        return false;
    const CURLcode result = curl_easy_perform(handle);
    // Read after a failure too: the server may have answered before the transfer broke off.
    // Without an answer it stays 0.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
    // libcurl gives one code for the connect time-out, the low-speed rule
    // and the time limit.
    timedOut = result == CURLE_OPERATION_TIMEDOUT;
    return result == CURLE_OK;
}

int wxCurlBase::OnXferInfo(void* client, curl_off_t downloadTotal, curl_off_t downloaded,
                           curl_off_t uploadTotal, curl_off_t uploaded)
{
    wxCurlBase* self = static_cast<wxCurlBase*>(client);
    // Any value but 0 makes libcurl abort. It calls this function during stalls as well, so a
    // cancel need not wait for data.
    if (self->abortRequested)
        return 1;
    if (self->progressSink) {
        // libcurl reports both directions at once. For an upload the download pair would only
        // describe the server's answer.
        if (self->direction == Direction::kReceive)
            self->progressSink->OnCurlProgress(downloadTotal, downloaded);
        else
            self->progressSink->OnCurlProgress(uploadTotal, uploaded);
    }
    return 0;
}

size_t wxCurlBase::DiscardAnswer(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t wxCurlBase::ReadFromFile(char* buffer, size_t size, size_t count, void* file)
{
    const long got = static_cast<LocalFile*>(file)->Read(buffer, size * count);
    // A read error must not look like 0, which libcurl takes for the end of the file.
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

// Stores a block of the answer and keeps received at or below receiveLimit. With a limit of 1000
// and 900 bytes stored, a block of 100 is written, while one of 101 is refused whole and ends the
// transfer.
size_t wxCurlBase::WriteToFile(const char* buffer, size_t size, size_t count, void* client)
{
    wxCurlBase* self = static_cast<wxCurlBase*>(client);
    const size_t bytes = size * count;
    // Anything short of all bytes makes libcurl fail the transfer. The
    // announced length is not trusted: an answer without one, or one that
    // runs past it, is counted here.
    if (self->receiveLimit >= 0 &&
        static_cast<uint64_t>(bytes) > static_cast<uint64_t>(self->receiveLimit - self->received))
        return 0;
    if (!self->receiveFile || !self->receiveFile->Write(buffer, bytes))
        return 0;
    self->received += static_cast<int64_t>(bytes);
    return bytes;
}
