/*
 * Checks the arguments, reads the password twice and, when both readings agree, hands number,
 * name, level and password to the operator book of the working folder. The number is checked
 * before the first prompt, so a malformed one costs no typing. The exit code is 2 for bad
 * arguments, 1 when the password or the saving fails, and 0 once the operator is saved.
 */
#include "tools/maintainer/operator_command.h"

#include <QTextStream>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "app/core/work_folder.h"
#include "process/tools/operator_book.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: maintainer operator --work DIR <99-999-99> [--name NAME] [--level LEVEL]\n");
  return 2;
}

// One line from standard input; without echo when it is a terminal.
bool readSecret(const char* prompt, QByteArray* out) {
  const bool tty = isatty(STDIN_FILENO);
  termios old{};
  if (tty) {
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only the echo bit is cleared, so the terminal still delivers whole lines and backspace
    // works. TCSAFLUSH also drops keys typed before the prompt.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  int c;
  bool any = false;
  // The flag tells an empty line from end of input: a lone newline returns true with an empty
  // password, while immediate end of input returns false.
  while ((c = std::fgetc(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(char(c));
  }
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::fprintf(stderr, "\n");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  *out = QByteArray::fromStdString(line);
  std::fill(line.begin(), line.end(), '\0');
  return any;
}

}  // namespace

int runOperatorCommand(const QStringList& args) {
  QString work, number, name, level;
  // The first argument without leading dashes is the user number; a second one, an unknown option
  // or an option lacking its value ends in usage().
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--work") && i + 1 < args.size())
      work = args[++i];
    else if (a == QLatin1String("--name") && i + 1 < args.size())
      name = args[++i];
    else if (a == QLatin1String("--level") && i + 1 < args.size())
      level = args[++i].toUpper();
    else if (!a.startsWith(QLatin1String("--")) && number.isEmpty())
      number = a;
    else
      return usage();
  }
  if (work.isEmpty() || number.isEmpty()) return usage();
  if (!operators::OperatorBook::validNumber(number)) {
    std::fprintf(stderr, "not a user number of the form 99-999-99: %s\n", qPrintable(number));
    return 2;
  }
  QByteArray first, second;
  if (!readSecret("new password: ", &first) || !readSecret("again: ", &second)) {
    std::fprintf(stderr, "no password given\n");
    return 1;
  }
  // Compared before the book is opened, so a mistyped password leaves the operator table
  // untouched.
  if (first != second) {
    first.fill('\0');
    second.fill('\0');
    std::fprintf(stderr, "the two passwords differ; nothing changed\n");
    return 1;
  }
  const WorkFolder folder(work);
  operators::OperatorBook book(operators::OperatorBook::folderOf(folder));
  QString error;
  const bool ok = book.setOperator(number, name, level, first, &error);
  first.fill('\0');
  second.fill('\0');
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  std::printf("operator %s saved in %s\n", qPrintable(number), qPrintable(book.staffPath()));
  return 0;
}
