/*
 * Hashes and checks sign-in passwords in libsodium's argon2id string format, at the interactive
 * cost limits. Both calls first make sure the library initialised once. The UTF-8 copy of the
 * plain password is held in a buffer that is zeroed when it goes out of scope.
 */
#include "shell/password.h"

#include <sodium.h>

#include <QByteArray>

namespace password {

namespace {

bool ready() {
  // sodium_init runs on the first call only. If it fails, every later hash is empty and every
  // verify is false.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// Wipes a byte copy of a password when it goes out of scope.
struct Secret {
  QByteArray bytes;
  explicit Secret(const QString& s) : bytes(s.toUtf8()) {}
  ~Secret() {
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  }
};

}  // namespace

QString hash(const QString& plain) {
  if (!ready()) return {};
  Secret secret(plain);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, secret.bytes.constData(), static_cast<unsigned long long>(secret.bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  // The output is a zero-terminated ASCII string.
  return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& plain) {
  if (!ready()) return false;
  const QByteArray h = stored.toLatin1();
  // A stored value that is empty, too long to fit the output buffer, or without the argon2id
  // prefix is refused before any hashing. Clear text therefore never matches.
  if (h.isEmpty() || static_cast<size_t>(h.size()) >= crypto_pwhash_STRBYTES ||
      !h.startsWith(crypto_pwhash_argon2id_STRPREFIX))
    return false;
  Secret secret(plain);
  return crypto_pwhash_str_verify(h.constData(), secret.bytes.constData(),
                                  static_cast<unsigned long long>(secret.bytes.size())) == 0;
}

}  // namespace password
