/*
 * Decodes bytes as UTF-8, with a one-byte-per-character fallback, and encodes text as UTF-8.
 */
#include "platform/qt/qt_text.h"

#include <QStringDecoder>

namespace velmar::platform {

QString ToDisplayText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  // A lone byte E9 lands here and shows as é; FromDisplayText would return it as C3 A9.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromDisplayText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace velmar::platform
