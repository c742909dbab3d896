/*
 * decode turns a key or signature from text or raw bytes into bytes of an exact size, and the
 * other functions pass such bytes to libsodium. The library takes no length for them, so verify
 * and sign check the sizes before handing over the pointers.
 */
#include "app/update/signature.h"

#include <sodium.h>

namespace updatesig {

namespace {
bool ready() {
  // sodium_init gives 1 when the library was already started, so only a negative value is a
  // failure; the static keeps the answer for later calls.
  static const bool ok = sodium_init() >= 0;
  return ok;
}
}  // namespace

QByteArray decode(const QByteArray& text, int size) {
  if (text.size() == size) {
    // Raw bytes, unless it is the text form of a shorter value (impossible at these sizes).
    return text;
  }
  QByteArray t;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') t.append(c);
  // The lengths cannot be confused: a 32-byte key is 64 characters in hex but 44 in padded base64.
  if (t.size() == 2 * size) {
    const QByteArray hex = QByteArray::fromHex(t);
    // fromHex skips characters that are not hex digits; converting back and comparing proves that
    // there were none.
    if (hex.size() == size && hex.toHex().compare(t, Qt::CaseInsensitive) == 0) return hex;
  }
  // Stops at the first invalid character, where the plain fromBase64 would skip it.
  auto b64 = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
  if (b64 && b64.decoded.size() == size) return b64.decoded;
  return {};
}

bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey, QString* why) {
  auto fail = [&](const QString& w) {
    if (why) *why = w;
    return false;
  };
  if (!ready()) return fail(QStringLiteral("서명 검사 기능을 시작할 수 없습니다"));
  if (publicKey.size() != kPublicKeyBytes) return fail(QStringLiteral("공개키가 올바르지 않습니다"));
  if (signature.size() != kSignatureBytes) return fail(QStringLiteral("서명이 없거나 형식이 맞지 않습니다"));
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                  reinterpret_cast<const unsigned char*>(message.constData()),
                                  static_cast<unsigned long long>(message.size()),
                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
    return fail(QStringLiteral("서명이 맞지 않습니다"));
  return true;
}

void keypair(QByteArray* publicKey, QByteArray* secretKey) {
  ready();
  publicKey->resize(crypto_sign_PUBLICKEYBYTES);
  secretKey->resize(crypto_sign_SECRETKEYBYTES);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey->data()),
                      reinterpret_cast<unsigned char*>(secretKey->data()));
}

QByteArray sign(const QByteArray& message, const QByteArray& secretKey) {
  ready();
  QByteArray sig(crypto_sign_BYTES, '\0');
  // A key of the wrong size gives an empty signature, which verify refuses by its size check.
  if (secretKey.size() != int(crypto_sign_SECRETKEYBYTES)) return {};
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  return sig;
}

}  // namespace updatesig
