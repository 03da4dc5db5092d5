// The answer of the last command for View > Show the answer: its cut cities, bridges or groups of cities,
// worked out again from the network and the start city it read, so that every step shows the whole answer.
#pragma once

#include <functional>
#include <string_view>

#include "app/command_ids.h"
#include "map/answer_marks.h"
#include "network/network.h"

namespace velmar {

class MainWindowLogic;

// The marks for a command (by id) run from the start text; empty for a command whose answer the map shows
// no marks for, or a start that names no city.
AnswerMarks AnswerOf(CommandId commandId, Network& network, std::string_view startText);

// What the map asks at each paint: the answer of the logic's last command, worked out once for each command,
// network and start (null while there is none). The logic must outlive it.
std::function<const AnswerMarks*()> LastAnswerSource(const MainWindowLogic& logic);

}  // namespace velmar
