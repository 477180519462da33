#pragma once
// Sign-in passwords are kept as argon2id hashes (libsodium's crypto_pwhash_str format).
#include <QString>

namespace password {

// The hash to store for `plain`; empty when hashing failed (out of memory).
QString hash(const QString& plain);

// True when `plain` is the password behind `stored`. A stored value that is not a hash
// (empty, null, clear text) never matches.
bool verify(const QString& stored, const QString& plain);

}  // namespace password
