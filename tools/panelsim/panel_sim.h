#pragma once
// The panel side of both plant protocols: decodes the order frames the console
// sends and plans the progress replies of a load, as the batch panels do.

#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace panelsim {

struct Slot {
  QByteArray raw;
  long long cono = 0;      // plant 1 only
  QByteArray mix, qty, truck;
  QString site;            // plant 2 only
  bool empty = true;
  long long hundredths() const { return qty.trimmed().toLongLong(); }
};

struct Frame {
  int plant = 1;
  QByteArray raw;
  bool valid = false;      // size and markers right (and checksum, plant 1)
  QByteArray checksum;     // as received (plant 1)
  QByteArray expected;     // as computed (plant 1)
  bool fillerOk = true;    // plant 2: the eleven "0" between rows 1 and 2
  std::array<Slot, 3> rows;
  QString describe() const;
};

// Collects bytes into frames: plant 1 from STX to EOT (136 bytes), plant 2 from
// STX to ETX (109 bytes). Bytes outside a frame are counted as noise.
class FrameReader {
 public:
  explicit FrameReader(int plant) : plant_(plant) {}
  std::vector<Frame> feed(const QByteArray& bytes);
  int noise() const { return noise_; }

 private:
  int plant_;
  QByteArray buf_;
  int noise_ = 0;
};

Frame decode(int plant, const QByteArray& raw);

// A plant-1 reply message: STX, ticket number (10), batch, total, state, ETX.
QByteArray plant1Reply(long long cono, int batch, int total, char state);

// The replies of one load of `batches` batches, in order.
std::vector<QByteArray> loadReplies(int plant, long long cono, int batches);

// Batches of a load: the quantity over the batch size, rounded up, at least one.
int batchesFor(long long qtyHundredths, long long batchHundredths);

// "\x02" style escapes of a typed command into bytes, and back for printing.
QByteArray unescape(const QString& typed);
QString escape(const QByteArray& bytes);

}  // namespace panelsim
