#include "lab/phasors/phasor_description.h"

#include <initializer_list>
#include <utility>

#include "lab/phasors/diagram_texts.h"

namespace {

// A sentence of its own: ends with a full stop unless it has one.
void AddSentence(std::string &to, const std::string &sentence)
{
    if (sentence.empty())
        return;
    if (!to.empty())
        to += ' ';
    to += sentence;
    if (to.back() != '.')
        to += '.';
}

// "I = 3,877 А, φ = 78,09°": the labels of one group, those with a value, as the diagram writes
// them ("name = value").
std::string Labels(std::initializer_list<std::pair<const char *, const std::string *>> labels,
                   const char *separator)
{
    std::string text;
    for (const auto &[name, value] : labels) {
        if (value->empty())
            continue;
        if (!text.empty())
            text += separator;
        text += std::string(name) + " = " + *value;
    }
    return text;
}

}  // namespace

std::string PhasorDescription(const DiagramTexts &t)
{
    std::string text;
    AddSentence(text, t.caption);
    AddSentence(text, t.note);
    if (t.U.empty())
        return text;
    std::string phasors;
    for (const std::string &group :
         {Labels({{"U", &t.U}}, ", "), Labels({{"I", &t.I}, {"φ", &t.phi}}, ", "),
          Labels({{"Iк", &t.Ik}, {"φк", &t.phik}}, ", "), Labels({{"Iс", &t.Ic}}, ", "),
          Labels({{"U·gк", &t.IkActive}, {"U·bк", &t.IkReactive}}, ", ")}) {
        if (group.empty())
            continue;
        phasors += phasors.empty() ? "Векторна діаграма: " : "; ";
        phasors += group;
    }
    AddSentence(text, phasors);
    const std::string coil = Labels({{"gк", &t.gk}, {"bк", &t.bk}, {"Yк", &t.Yk}}, ", ");
    if (!coil.empty())
        AddSentence(text, "Трикутник провідностей котушки: " + coil);
    const std::string circuit = Labels({{"g", &t.g}, {"b", &t.b}, {"Y", &t.Y}}, ", ");
    if (!circuit.empty())
        AddSentence(text, "Трикутник провідностей кола: " + circuit);
    return text;
}
