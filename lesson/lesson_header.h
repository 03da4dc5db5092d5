// What a lesson's header says of its commands: their full names and the cities they start from and go to.
#pragma once

#include <string>
#include <string_view>

#include "lesson/lesson_data.h"
#include "network/network.h"

namespace velmar::lesson {

// The part for one command, by its batch runner name; no steps yet.
LessonPart PartFor(std::string_view command);

// "maps/usa.lat" -> "usa": the network's name as its files give it.
std::string NetworkName(const std::string& path);

// Fills the header's network (from the mileage file's path), start and destination. The pickers' texts name
// the cities as the commands read them (the first city whose name begins with the text); only the pickers
// some command of the lesson reads are named.
void NameHeader(LessonData& lesson, const Network* network, const std::string& path,
                const std::string& startText, const std::string& destinationText);

}  // namespace velmar::lesson
