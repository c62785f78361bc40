#include "transfer/wxCurlBase.h"

#include "foundation/platform/LocalFile.h"
#include "transfer/TransferRules.h"

#include <cstdlib>

namespace {

constexpr long kReceiveBufferBytes = 512L * 1024;

} // namespace

wxCurlBase::wxCurlBase(const wxString& url, const wxString& user, const wxString& password,
                       const char* protocols)
    : handle_(curl_easy_init()), protocols_(protocols), baseUrl_(url), user_(ToAsciiText(user)),
      password_(ToAsciiText(password))
{
}

wxCurlBase::~wxCurlBase()
{
    if (handle_)
        curl_easy_cleanup(handle_);
}

void wxCurlBase::SetTimeout(unsigned seconds)
{
    if (seconds == 0)
        return;
    lowSpeedTime_ = static_cast<long>(seconds);
    connectTimeout_ = static_cast<long>(seconds);
}

CURL* wxCurlBase::Prepare(const wxString& relative, Direction requestDirection)
{
    if (!handle_)
        return nullptr;
    curl_easy_reset(handle_);
    direction_ = requestDirection;
    responseCode_ = 0;
    timedOut_ = false;
    localError_ = 0;
    receiveFile_ = nullptr;
    requestUrl_ = ToAsciiText(baseUrl_ + relative);

    curl_easy_setopt(handle_, CURLOPT_URL, requestUrl_.c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, protocols_);
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, protocols_);
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    if (lowSpeedTime_ > 0) {
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, lowSpeedTime_);
    }
    if (!user_.empty() || !password_.empty()) {
        curl_easy_setopt(handle_, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, password_.c_str());
    }

    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle_, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // A CA file named for the process replaces the system's store.
    if (const char* caFile = std::getenv("VELLORA_CA_FILE"); caFile && *caFile) {
        curl_easy_setopt(handle_, CURLOPT_CAINFO, caFile);
        curl_easy_setopt(handle_, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(handle_, CURLOPT_PROXY_CAINFO, caFile);
        curl_easy_setopt(handle_, CURLOPT_PROXY_CAPATH, nullptr);
    }

    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &wxCurlBase::OnXferInfo);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
    // Answers nobody reads (form posts, PUT, the FTP probe) are dropped
    // instead of going to standard output; requests that keep their answer
    // set their own writer.
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &wxCurlBase::DiscardAnswer);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);

    SetClassOptions(handle_);
    return handle_;
}

CURL* wxCurlBase::PrepareUpload(LocalFile& in, const wxString& relative)
{
    const int64_t size = in.Size();
    if (size < 0)
        return nullptr;
    CURL* handle = Prepare(relative, Direction::kSend);
    if (handle) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, &wxCurlBase::ReadFromFile);
        curl_easy_setopt(handle, CURLOPT_READDATA, &in);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    }
    return handle;
}

CURL* wxCurlBase::PrepareDownload(LocalFile& out, const wxString& relative)
{
    CURL* handle = Prepare(relative, Direction::kReceive);
    if (handle) {
        receiveFile_ = &out;
        received_ = 0;
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &wxCurlBase::WriteToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        // libcurl's 16 KiB would cost a receive and a file write every 16
        // KiB of a package or update file; curl's own tool reads 100 KiB.
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
        // An announced length beyond the bound fails before the body flows;
        // libcurl reads 0 as "no bound", which WriteToFile covers.
        if (receiveLimit_ > 0)
            curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(receiveLimit_));
        if (timeLimit_ > 0)
            curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeLimit_);
    }
    return handle;
}

bool wxCurlBase::Perform()
{
    if (!handle_ || abortRequested_)
        return false;
    const CURLcode result = curl_easy_perform(handle_);
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &responseCode_);
    // libcurl gives one code for the connect time-out, the low-speed rule
    // and the time limit.
    timedOut_ = result == CURLE_OPERATION_TIMEDOUT;
    return result == CURLE_OK;
}

int wxCurlBase::OnXferInfo(void* client, curl_off_t downloadTotal, curl_off_t downloaded,
                           curl_off_t uploadTotal, curl_off_t uploaded)
{
    wxCurlBase* self = static_cast<wxCurlBase*>(client);
    if (self->abortRequested_)
        return 1;
    if (self->progressSink_) {
        if (self->direction_ == Direction::kReceive)
            self->progressSink_->OnCurlProgress(downloadTotal, downloaded);
        else
            self->progressSink_->OnCurlProgress(uploadTotal, uploaded);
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
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

size_t wxCurlBase::WriteToFile(const char* buffer, size_t size, size_t count, void* client)
{
    wxCurlBase* self = static_cast<wxCurlBase*>(client);
    const size_t bytes = size * count;
    // Anything short of all bytes makes libcurl fail the transfer. The
    // announced length is not trusted: an answer without one, or one that
    // runs past it, is counted here.
    if (self->receiveLimit_ >= 0 &&
        static_cast<uint64_t>(bytes) > static_cast<uint64_t>(self->receiveLimit_ - self->received_))
        return 0;
    if (!self->receiveFile_)
        return 0;
    if (!self->receiveFile_->Write(buffer, bytes)) {
        self->localError_ = self->receiveFile_->GetError();
        return 0;
    }
    self->received_ += static_cast<int64_t>(bytes);
    return bytes;
}
