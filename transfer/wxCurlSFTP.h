// SFTP and SCP transfers (the scheme of the base URL picks one) below one
// base folder URL. Missing remote folders are not created.
//
// The server's host key must match an entry of the known-hosts file: the
// file VELLORA_KNOWN_HOSTS names, else "known_hosts" in the installation
// directory. Unknown and changed keys are refused, and so is every key when
// the file is missing; nothing is ever added to the file. The connection is
// never made through a proxy.
#pragma once

#include "transfer/wxCurlBase.h"

class LocalFile;

class wxCurlSFTP : public wxCurlBase {
public:
    wxCurlSFTP(const wxString& url, const wxString& user, const wxString& password);

    // Uploads the whole of `in`, a regular file, to base URL +
    // relative. True when libcurl reports no error.
    bool Put(LocalFile& in, const wxString& relative);

    // Downloads base URL + relative into `out`. True when libcurl reports no
    // error.
    bool Get(LocalFile& out, const wxString& relative);

    // The known-hosts file that later requests check against.
    static wxString GetKnownHostsFile();

protected:
    void SetClassOptions(CURL* handle) override;
};
