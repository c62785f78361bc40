// The address of a server the program talks to: price, template, update and
// voucher servers, the bank-code check and the order upload servers. Callers
// name a server with a text or with its parts and add query parameters by
// name; the transfer factories take the record (NetworkSetup.h).
//
// Parse stores the pieces of a text as they stand and never decodes; only
// ToString and GetQuery encode, each part by its own character set, so a
// host or folder value can never add a path, a query or a login to the
// address. A record has no user-information part: logins travel beside it.
//
// A plain value: copy and assign freely.
#pragma once

#include <wx/string.h>

#include <map>

class Url {
public:
    Url() = default;
    // The five texts as they stand; no parameters.
    Url(const wxString& scheme, const wxString& host, const wxString& port, const wxString& path,
        const wxString& query);
    // Parse(text).
    explicit Url(const wxString& text);

    // Empties `params` and sets the five texts from `text`:
    //   scheme ":" ["//" host [":" port] ["/" path]] | scheme ":" path
    // each with an optional "?" query after the path. A ':' counts as the
    // port's only before the first '/' behind the host; without a '/' after
    // the host everything up to the end is host and port, a '?' included.
    // A text without ':' gives the all-empty record. Never fails.
    void Parse(const wxString& text);

    // The address as ASCII text: scheme ":", then "//" host [":" port] "/"
    // when there is a host, the path, and "?" GetQuery() when that is not
    // empty. Bytes outside a part's set are written as "%XX" (UTF-8).
    wxString ToString() const;

    // From `params` when it has entries (name=value pairs joined by '&', in
    // the map's order, so equal maps give equal texts), else `query`
    // encoded again: a stored "%20" goes out as "%2520".
    wxString GetQuery() const;

    wxString scheme; // text before the first ':', as written ("FTP" stays)
    wxString host;   // empty without "//"
    wxString port;   // digits as written; empty when none is named
    wxString path;   // without its leading '/'
    wxString query;  // after the '?', as written; ignored while `params` has entries
    std::map<wxString, wxString> params; // names are case-sensitive
};

// Whether a URL read from a downloaded document (an update file's source, a
// template package's address) may be fetched, given the configured URL that
// document came from: https to any host, or http to a loopback host
// ("127.x.y.z", "localhost") or to the configured URL's host. Scheme and
// host are compared without letter case; every other scheme is refused.
// URLs of the client configuration itself are trusted and need no check.
bool IsAllowedSource(const wxString& url, const wxString& configuredUrl);
