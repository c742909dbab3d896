#pragma once
// Raw text to the ticket printer: the bytes are written anew into the report
// file ("REPORT.txt", kept as the copy of the last ticket) and then sent to
// the configured target, a device or file, or a raw print queue through
// `lp -o raw`. Every failure is reported; nothing is sent when the text is
// empty.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs an outside program with arguments (no shell); tests record the calls.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // The exit code, or -1 when the program could not be started.
  virtual int run(const QString& program, const QStringList& args, QString* output) = 0;
};

class ProcessRunner final : public CommandRunner {
 public:
  int run(const QString& program, const QStringList& args, QString* output) override;
};

class RawPrinter {
 public:
  RawPrinter(QString target, QString reportFile, CommandRunner& runner)
      : target_(std::move(target)), reportFile_(std::move(reportFile)), runner_(runner) {}

  bool send(const QByteArray& bytes, QString* error);

  // "lp:<queue>" targets: the queue name, checked to be a plain name.
  static bool queueName(const QString& target, QString* queue);

 private:
  QString target_;
  QString reportFile_;
  CommandRunner& runner_;
};
