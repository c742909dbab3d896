#pragma once
// Reading the start truck with its retry: a momentary failure is tried again
// until 3 seconds have passed since the first attempt, then the caller shows
// "SQL ERROR ". The caller runs each attempt from a timer, so the screen keeps
// working while it waits; the time comes from the injected clock.

#include <QString>
#include <functional>
#include <optional>

#include "app/core/clock.h"

class 시작차량읽기 {
 public:
  static constexpr qint64 kRetryForMs = 3000;
  static constexpr int kRetryEveryMs = 100;
  static inline const QString kError = QStringLiteral("SQL ERROR ");
  static inline const QString kTitle = QStringLiteral("확인");

  enum class 단계 { Read, Retry, Failed };

  // `read` makes one attempt: the value ("" without a row) or nothing.
  시작차량읽기(const Clock& clock, std::function<std::optional<QString>()> read)
      : clock_(clock), read_(std::move(read)) {}

  // One attempt; the first one starts the 3 seconds.
  단계 시도();
  const QString& value() const { return value_; }

 private:
  const Clock& clock_;
  std::function<std::optional<QString>()> read_;
  std::optional<qint64> startedMs_;
  QString value_;
};
