#pragma once
// The two databases on the team server: made from the schema scripts, and filled from a
// folder's SQLite files.
#include <QString>

#include "data/server.h"

namespace db {

// Creates the databases `names` on the server where they are missing, and in them every table
// of `schema_folder`'s kelvash.sql and kvsreps.sql that is missing (with its reference rows
// when `reference_rows`). Existing tables and rows are left as they are.
bool create_on_server(const ServerSettings& s, const QString& schema_folder, QString* error,
                      bool reference_rows = true,
                      const ServerDatabases& names = server_databases());

// Copies kelvash.db and kvsreps.db of `old_folder` to the server, one transaction per database,
// in the order their rows were stored. Refuses, copying nothing, when a table on the server
// already holds rows. Creates what is missing first (without reference rows: the files bring
// their own).
bool copy_to_server(const ServerSettings& s, const QString& schema_folder,
                    const QString& old_folder, QString* error,
                    const ServerDatabases& names = server_databases());

}  // namespace db
