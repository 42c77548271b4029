#pragma once
// `rezonans --variant KEY NUMBER`: the teacher's answer sheet of a variant, without a window.
// No Qt.

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = 0;  // 0 done, 2 bad arguments
    std::string output, errors;
};

// `arguments` are those after "--variant", as UTF-8.
CommandResult VariantCommand(const std::vector<std::string> &arguments);
