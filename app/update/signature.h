#pragma once
// Detached Ed25519 signatures of update packages (libsodium). Only the public
// key is ever on a station; the signing key stays with whoever publishes.

#include <QByteArray>
#include <QString>

namespace updatesig {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// A key or signature given as base64 or hex text (blanks and line ends
// ignored), or raw bytes of the exact size. Empty when it is none of these.
QByteArray decode(const QByteArray& text, int size);

// True when signature is a valid signature of message under publicKey;
// otherwise false with the reason.
bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey, QString* why);

// For publishing tools and tests: a new key pair, and a signature.
void keypair(QByteArray* publicKey, QByteArray* secretKey);
QByteArray sign(const QByteArray& message, const QByteArray& secretKey);

}  // namespace updatesig
