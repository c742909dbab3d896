/*
 * Converts between zip archives and lists of entries held in memory, and packs or unpacks folders
 * on disk. Reading gives either every entry or none, which lets extraction start writing only
 * after the last name has been checked. Writing merely queues entries: libzip takes their data
 * when the archive is closed, so buffers and source files must last until then. An archive handle
 * ends in either a successful close or a discard.
 */
#include "app/update/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zip.h>

namespace {

QString zipError(zip_error_t* e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

}  // namespace

namespace ziparchive {

// Only whole path parts are compared, so "a..b" passes, while "a/../b" is refused although it
// would stay inside the folder.
bool safeName(const QString& name) {
  if (name.isEmpty() || name.contains(u'\\') || name.contains(QChar(0))) return false;
  // A colon in second place marks a drive letter, which also catches "C:x" without a slash.
  if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':')) return false;
  for (const QString& part : name.split(u'/', Qt::SkipEmptyParts))
    if (part == QLatin1String("..") || part == QLatin1String(".")) return false;
  return true;
}

bool read(const QByteArray& archive, std::vector<ZipEntry>* entries, QString* error) {
  entries->clear();
  zip_error_t err;
  zip_error_init(&err);
  // The 0 tells libzip not to free the buffer. It borrows the bytes of archive, which must stay
  // alive until the discard below.
  zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &err);
  if (!src) {
    if (error) *error = zipError(&err);
    zip_error_fini(&err);
    return false;
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    if (error) *error = QStringLiteral("압축 화일이 손상되었습니다: ") + zipError(&err);
    // A failed open leaves the source with the caller; after a successful one it belongs to the
    // archive.
    zip_source_free(src);
    zip_error_fini(&err);
    return false;
  }
  zip_error_fini(&err);
  bool ok = true;
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n && ok; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) {
      ok = false;
      if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
      break;
    }
    ZipEntry e;
    e.name = QString::fromUtf8(st.name);
    // A trailing slash is how a zip archive marks a folder.
    e.directory = e.name.endsWith(u'/');
    if (!safeName(e.name)) {
      ok = false;
      if (error) *error = QStringLiteral("허용되지 않는 화일 이름: ") + e.name;
      break;
    }
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // The mode is meaningful only in entries made on Unix; others keep executable false.
    if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX) {
      // The Unix mode sits in the upper 16 bits. For a mode of 0100755 the type bits give 0100000,
      // a plain file, and the mask 0111 finds the execute bits.
      const unsigned mode = attributes >> 16;
      if ((mode & 0170000) == 0120000) {  // a symbolic link
        ok = false;
        if (error) *error = QStringLiteral("링크는 허용되지 않습니다: ") + e.name;
        break;
      }
      e.executable = (mode & 0111) != 0;
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      ok = false;
      if (error) *error = QStringLiteral("암호화된 항목은 받지 않습니다: ") + e.name;
      break;
    }
    if (!e.directory) {
      zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
      if (!f) {
        ok = false;
        if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
        break;
      }
      e.data.resize(qsizetype(st.size));
      const zip_int64_t got = st.size ? zip_fread(f, e.data.data(), st.size) : 0;
      zip_fclose(f);
      // zip_fread() returns -1 on error, so this one comparison covers both a failed and a short
      // read.
      if (got != zip_int64_t(st.size)) {
        ok = false;
        if (error) *error = QStringLiteral("압축을 풀 수 없습니다: ") + e.name;
        break;
      }
    }
    entries->push_back(std::move(e));
  }
  zip_discard(za);  // frees the source too
  // Entries read before the fault are dropped, so a caller never sees part of an archive.
  if (!ok) entries->clear();
  return ok;
}

bool write(const QString& zipFile, const std::vector<ZipEntry>& entries, QString* error) {
  int zerr = 0;
  QFile::remove(zipFile);
  zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!za) {
    if (error) *error = QStringLiteral("압축 화일을 만들 수 없습니다: ") + zipFile;
    return false;
  }
  for (const ZipEntry& e : entries) {
    const QByteArray name = e.name.toUtf8();
    zip_int64_t idx = -1;
    if (e.directory) {
      idx = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads the buffer at zip_close; the entries outlive that call.
      zip_source_t* src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
      idx = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
      // libzip takes over the source only when the add succeeds; otherwise it must be freed here.
      if (idx < 0 && src) zip_source_free(src);
    }
    if (idx < 0) {
      if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
      zip_discard(za);
      return false;
    }
    // The type bits mark a folder (040000) or a plain file (0100000). Shifted by 16, the mode
    // lands where read() looks for it.
    const unsigned mode = e.directory ? 040755u : (0100000u | (e.executable ? 0755u : 0644u));
    zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
  }
  if (zip_close(za) != 0) {
    if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
    // A failed zip_close() leaves the archive open, so it still has to be discarded.
    zip_discard(za);
    return false;
  }
  return true;
}

}  // namespace ziparchive

// An archive made with a password cannot be extracted by unzipfiles(), because read() refuses
// encrypted entries.
int zipfiles(const QString& zipFile, const QString& folder, const QString& password, QString* error) {
  int zerr = 0;
  QFile::remove(zipFile);
  zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!za) {
    if (error) *error = QStringLiteral("압축 화일을 만들 수 없습니다: ") + zipFile;
    return -1;
  }
  // Subfolders are left out, and sorting by name gives the entries a fixed order.
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& fi : files) {
    // The archive may lie in the folder being packed and must not become an entry of itself.
    if (fi.absoluteFilePath() == QFileInfo(zipFile).absoluteFilePath()) continue;
    // Length -1 means up to the end of the file. The contents are read at zip_close(), so the file
    // must still exist then.
    zip_source_t* src = zip_source_file(za, QFile::encodeName(fi.absoluteFilePath()).constData(), 0, -1);
    const QByteArray name = fi.fileName().toUtf8();
    const zip_int64_t idx = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0) {
      if (src) zip_source_free(src);
      if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
      zip_discard(za);
      return -1;
    }
    const unsigned mode = 0100000u | (fi.isExecutable() ? 0755u : 0644u);
    zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
    // Encryption is set for each entry and covers its contents; the file names stay readable in
    // the archive.
    if (!password.isEmpty() &&
        zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, password.toUtf8().constData()) != 0) {
      if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
      zip_discard(za);
      return -1;
    }
  }
  if (zip_close(za) != 0) {
    if (error) *error = QString::fromLocal8Bit(zip_strerror(za));
    zip_discard(za);
    return -1;
  }
  return 0;
}

int unzipfiles(const QString& zipFile, const QString& targetFolder, QString* error) {
  QFile in(zipFile);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error) *error = in.errorString();
    return -1;
  }
  std::vector<ZipEntry> entries;
  // All names are checked and all data is unpacked in memory before the first file is written.
  if (!ziparchive::read(in.readAll(), &entries, error)) return -1;
  QDir target(targetFolder);
  for (const ZipEntry& e : entries) {
    const QString path = target.filePath(e.name);
    if (e.directory) {
      if (!QDir().mkpath(path)) return -1;
      continue;
    }
    // An archive may hold "lib/a" without an entry for "lib/", so the parent folder is made here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write keeps the old file. Files
    // committed earlier in the loop stay.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(e.data) != e.data.size() || !out.commit()) {
      if (error) *error = out.errorString();
      return -1;
    }
    // Execute bits are added to the permissions the file already has; the others stay as they are.
    if (e.executable) QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
  }
  return 0;
}
