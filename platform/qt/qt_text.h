// Turning the program's byte strings into Qt text and back.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace velmar::platform {

// UTF-8 where the bytes are valid UTF-8, else Latin-1, so that every byte shows as some character.
QString ToDisplayText(std::string_view bytes);

// The bytes of text the user typed: UTF-8.
std::string FromDisplayText(const QString& text);

}  // namespace velmar::platform
