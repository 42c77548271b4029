#include "lab/virtual_bench/variant_command.h"

#include "lab/virtual_bench/bench_texts.h"

CommandResult VariantCommand(const std::vector<std::string> &arguments)
{
    CommandResult result;
    if (arguments.size() != 2) {
        result.exitCode = 2;
        result.errors = "rezonans --variant: потрібні два аргументи, ключ варіанта і номер "
                        "залікової книжки:\n  rezonans --variant \"КЛЮЧ\" НОМЕР\n";
        return result;
    }
    for (const std::optional<std::string> &problem :
         {VariantKeyProblem(arguments[0]), RecordBookProblem(arguments[1])})
        if (problem) {
            result.exitCode = 2;
            result.errors = "rezonans --variant: " + *problem + "\n";
            return result;
        }
    result.output = VariantSheet(MakeVariant(arguments[0], arguments[1]), U',');
    return result;
}
