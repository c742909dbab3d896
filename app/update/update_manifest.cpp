/*
 * Builds a line-based manifest from a package's entries, signs it, and later checks packages and
 * installed folders against it. The signature covers only the manifest text; the files are bound
 * to it through the sizes and digests the text lists. Signing stores the exact bytes that were
 * signed, and both checking functions verify those stored bytes before they parse them, so no
 * version or name is taken from text whose signature failed. The parser and the writer must
 * therefore agree on one line format.
 */
#include "app/update/update_manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <map>

#include "app/update/signature.h"
#include "app/update/update_settings.h"

namespace {

QByteArray digest(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256); }

// The manifest and its signature cannot be listed in the manifest, since the text would have to
// hold its own digest. sign() drops old copies by this test before it adds new ones.
bool isManifestEntry(const ZipEntry& e) {
  return e.name == QLatin1String(updatemanifest::kName) || e.name == QLatin1String(updatemanifest::kSignatureName);
}

// Returns false so that a caller can report and leave in one statement. why may be null, as
// installedVersion() passes it.
bool fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

// The name stands last in a file line because it may contain spaces. A 5-byte executable "a b"
// becomes "file <hex> 5 x a b", and parse() takes everything after the third field as the name.
QByteArray UpdateManifest::text() const {
  QByteArray out = "program=" + program.toUtf8() + '\n' + "version=" + versionText(version).toUtf8() + '\n';
  for (const File& f : files) {
    if (f.directory)
      out += "dir " + f.name.toUtf8() + '\n';
    else
      out += "file " + f.sha256.toHex() + ' ' + QByteArray::number(f.size) + ' ' + (f.executable ? "x " : "- ") +
             f.name.toUtf8() + '\n';
  }
  return out;
}

// Lines may come in any order. An unknown or malformed line refuses the whole text, with that line
// quoted in why.
std::optional<UpdateManifest> UpdateManifest::parse(const QByteArray& text, QString* why) {
  UpdateManifest m;
  auto bad = [&](const QString& w) -> std::optional<UpdateManifest> {
    fail(why, QStringLiteral("업데이트 목록이 올바르지 않습니다: ") + w);
    return std::nullopt;
  };
  bool haveProgram = false, haveVersion = false;
  for (const QByteArray& line : text.split('\n')) {
    // The final newline leaves an empty last piece after the split, which is no error.
    if (line.isEmpty()) continue;
    if (line.startsWith("program=")) {
      m.program = QString::fromUtf8(line.mid(8));
      haveProgram = true;
    } else if (line.startsWith("version=")) {
      m.version = versionHundredths(QString::fromUtf8(line.mid(8)));
      // versionHundredths() gives 0 for text without a usable number, so "version=abc" counts as
      // no version and is refused below.
      haveVersion = m.version > 0;
    } else if (line.startsWith("dir ")) {
      m.files.push_back({QString::fromUtf8(line.mid(4)), true, false, 0, {}});
    } else if (line.startsWith("file ")) {
      const QList<QByteArray> parts = line.mid(5).split(' ');
      // Four parts is only a minimum: spaces in the name produce more.
      if (parts.size() < 4) return bad(QString::fromUtf8(line));
      File f;
      f.sha256 = QByteArray::fromHex(parts[0]);
      bool ok = false;
      f.size = parts[1].toLongLong(&ok);
      f.executable = parts[2] == "x";
      // Cut by offset to keep the spaces of the name. With 64 hex digits, size "12" and "x", the
      // name starts at 5 + 64 + 1 + 2 + 1 + 1 + 1 = 75.
      f.name = QString::fromUtf8(line.mid(5 + parts[0].size() + 1 + parts[1].size() + 1 + parts[2].size() + 1));
      // A digest with missing digits shows up here, as fewer than 32 bytes after the hex decoding.
      if (f.sha256.size() != 32 || !ok || f.size < 0 || (parts[2] != "x" && parts[2] != "-") || f.name.isEmpty())
        return bad(QString::fromUtf8(line));
      m.files.push_back(std::move(f));
    } else {
      return bad(QString::fromUtf8(line));
    }
  }
  if (!haveProgram || !haveVersion) return bad(QStringLiteral("프로그램 이름이나 버전이 없습니다"));
  return m;
}

namespace updatemanifest {

// Works on a copy and replaces *entries only at the end, so on failure the caller's list is
// unchanged.
bool sign(std::vector<ZipEntry>* entries, const QString& program, int version, const QByteArray& secretKey,
          QString* why) {
  if (version <= 0) return fail(why, QStringLiteral("버전이 올바르지 않습니다"));
  std::vector<ZipEntry> kept;
  UpdateManifest m;
  m.program = program;
  m.version = version;
  for (const ZipEntry& e : *entries) {
    if (isManifestEntry(e)) continue;
    // A line break would split the name over two manifest lines, and parse() could not read it
    // back.
    if (e.name.contains(u'\n') || e.name.contains(u'\r')) return fail(why, QStringLiteral("화일 이름에 줄바꿈이 있습니다"));
    m.files.push_back({e.name, e.directory, e.executable, e.directory ? 0 : qint64(e.data.size()),
                       e.directory ? QByteArray() : digest(e.data)});
    kept.push_back(e);
  }
  const QByteArray text = m.text();
  const QByteArray signature = updatesig::sign(text, secretKey);
  if (signature.isEmpty()) return fail(why, QStringLiteral("서명 키가 올바르지 않습니다"));
  // The entry holds the very bytes that were signed; verify() checks the signature over them as
  // they are, without rebuilding the text.
  kept.push_back({QString::fromLatin1(kName), false, false, text});
  kept.push_back({QString::fromLatin1(kSignatureName), false, false, signature.toBase64() + '\n'});
  *entries = std::move(kept);
  return true;
}

std::optional<UpdateManifest> verify(const std::vector<ZipEntry>& entries, const QString& program,
                                     const QByteArray& publicKey, QString* why, bool* signatureFault) {
  // Starts as true and is cleared only after the signature holds and the text parses. A duplicate
  // entry name or a missing manifest is therefore reported as a signature fault too.
  if (signatureFault) *signatureFault = true;
  const ZipEntry* text = nullptr;
  const ZipEntry* sig = nullptr;
  std::map<QString, const ZipEntry*> files;
  for (const ZipEntry& e : entries) {
    if (e.name == QLatin1String(kName)) text = &e;
    else if (e.name == QLatin1String(kSignatureName)) sig = &e;
    else if (!files.emplace(e.name, &e).second) {
      // With two entries of one name, only one would be compared with the manifest, so the package
      // is refused.
      fail(why, QStringLiteral("같은 이름의 화일이 두 번 있습니다: ") + e.name);
      return std::nullopt;
    }
  }
  if (!text || !sig) {
    fail(why, QStringLiteral("서명된 업데이트 목록이 없습니다"));
    return std::nullopt;
  }
  if (!updatesig::verify(text->data, updatesig::decode(sig->data, updatesig::kSignatureBytes), publicKey, why))
    return std::nullopt;
  auto m = UpdateManifest::parse(text->data, why);
  if (!m) return std::nullopt;
  if (signatureFault) *signatureFault = false;
  if (m->program != program) {
    fail(why, QStringLiteral("다른 프로그램의 업데이트입니다: ") + m->program);
    return std::nullopt;
  }
  // Exactly the signed files: none missing, none added, none changed.
  std::map<QString, const UpdateManifest::File*> listed;
  for (const auto& f : m->files) {
    if (!listed.emplace(f.name, &f).second) {
      fail(why, QStringLiteral("목록에 같은 화일이 두 번 있습니다: ") + f.name);
      return std::nullopt;
    }
    auto it = files.find(f.name);
    if (it == files.end()) {
      fail(why, QStringLiteral("목록의 화일이 없습니다: ") + f.name);
      return std::nullopt;
    }
    const ZipEntry& e = *it->second;
    // For a folder only the kind is compared. For a file the size is compared before the digest,
    // so data of the wrong length is not hashed.
    const bool same = e.directory == f.directory &&
                      (f.directory || (e.executable == f.executable && qint64(e.data.size()) == f.size &&
                                       digest(e.data) == f.sha256));
    if (!same) {
      fail(why, QStringLiteral("화일이 목록과 다릅니다: ") + f.name);
      return std::nullopt;
    }
  }
  // The loop above starts from the list and cannot notice an extra file; this one looks from the
  // package's side.
  for (const auto& [name, e] : files)
    if (!listed.count(name)) {
      fail(why, QStringLiteral("목록에 없는 화일이 있습니다: ") + name);
      return std::nullopt;
    }
  return m;
}

// A result of 0 is below every version parse() accepts, so it cannot be confused with an installed
// one.
int installedVersion(const QString& installFolder, const QString& program, const QByteArray& publicKey) {
  QFile text(QDir(installFolder).filePath(QString::fromLatin1(kName)));
  QFile sig(QDir(installFolder).filePath(QString::fromLatin1(kSignatureName)));
  if (!text.open(QIODevice::ReadOnly) || !sig.open(QIODevice::ReadOnly)) return 0;
  // The reads are bounded. A manifest over 1 MiB is cut short, fails its signature and gives 0.
  const QByteArray t = text.read(1 << 20);
  const QByteArray s = sig.read(4096);
  if (!updatesig::verify(t, updatesig::decode(s, updatesig::kSignatureBytes), publicKey, nullptr)) return 0;
  const auto m = UpdateManifest::parse(t, nullptr);
  return m && m->program == program ? m->version : 0;
}

}  // namespace updatemanifest
