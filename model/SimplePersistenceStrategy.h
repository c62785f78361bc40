// The book as one file: pictures stay where they are and the file records
// them by path, or by bare file name with name only (the document layer
// passes name only). The backup of the previous file lies beside it:
// "Urlaub.vl" gets "Urlaub.vorher.vl".
#pragma once

#include "model/PersistenceStrategy.h"

class SimplePersistenceStrategy : public PersistenceStrategy {
public:
    SimplePersistenceStrategy(BookFactory* factory, const wxString& path, bool nameOnly,
                              const wxString& creatorName, const wxString& creatorVersion);

    wxString GetBackupPath() const override { return backupPath_; }

private:
    wxString backupPath_;
};
