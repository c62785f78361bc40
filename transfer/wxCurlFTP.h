// FTP and FTPS uploads below one base folder URL (ending with '/').
//
// Transfers are always binary: order packages are zip files, and a text-mode
// transfer would rewrite their line ends. Missing folders on the way are
// created. The connection is never made through a proxy, whatever the
// environment says. TCP keep-alive probes every 60 s hold long uploads open
// through firewalls.
#pragma once

#include "transfer/wxCurlBase.h"

class LocalFile;

class wxCurlFTP : public wxCurlBase {
public:
    wxCurlFTP(const wxString& url, const wxString& user, const wxString& password);

    // Logs in and changes into the base folder, creating what is missing,
    // without transferring data. True when the server's last reply is 200 to
    // 298.
    bool Probe();

    // Uploads the whole of `in`, a regular file, to base URL +
    // relative. True on a final reply of 200 to 299; false without a request
    // when the size is unknown.
    bool Upload(LocalFile& in, const wxString& relative);

protected:
    void SetClassOptions(CURL* handle) override;
};
