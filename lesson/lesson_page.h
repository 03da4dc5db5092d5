// Writes a lesson as one self-contained HTML page that steps through it in any browser.
#pragma once

#include <iosfwd>

#include "lesson/lesson_data.h"

namespace velmar::lesson {

// The page needs nothing from the network: its script, style and data are all inside it. Every text of the
// lesson is embedded as JSON data and shown as text, never read as markup.
void WriteLessonPage(const LessonData& lesson, std::ostream& out);

// The lesson's data as the page embeds it: one JSON object, every '<' written as \u003c.
void WriteLessonJson(const LessonData& lesson, std::ostream& out);

}  // namespace velmar::lesson
