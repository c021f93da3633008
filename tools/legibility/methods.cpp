#include "tools/legibility/methods.h"

#include "colour/direct.h"

namespace vantrel::legibility {

std::vector<Method> DefaultMethods(const vision::AssistParams* tuning)
{
    std::vector<Method> methods;
    methods.push_back({"none", 0, [](ImageView, vision::Deficiency) {}});
    for (int level = 1; level <= 4; ++level)
        methods.push_back({"direct", level, [level](ImageView p, vision::Deficiency) {
                               colour::OperColor(level, p.pixels, std::uint32_t(p.count()));
                           }});
    // One table per reader type and level, built once and shared by every plate.
    for (int level = 1; level <= vision::kAssistLevels; ++level) {
        std::shared_ptr<const vision::AssistTable> tables[2];
        for (int t = 0; t < 2; ++t) {
            const auto type = t == 0 ? vision::Deficiency::Protan : vision::Deficiency::Deutan;
            vision::AssistParams p = vision::AssistParameters(type, level);
            if (tuning) {
                // Gain scales with the level as the shipped levels do.
                p.gain = tuning->gain * vision::AssistParameters(type, level).gain /
                         vision::AssistParameters(type, 2).gain;
                p.angleDegrees = tuning->angleDegrees;
                p.chromaLow = tuning->chromaLow;
                p.chromaHigh = tuning->chromaHigh;
                p.viewer =
                    tuning->viewer == vision::Deficiency::None ? vision::Deficiency::None : type;
            }
            tables[t] = vision::BuildAssistTable(type, level, p);
        }
        methods.push_back({"assist", level, [tables](ImageView p, vision::Deficiency reader) {
                               vision::ApplyAssist(
                                   *tables[reader == vision::Deficiency::Protan ? 0 : 1], p);
                           }});
    }
    return methods;
}

} // namespace vantrel::legibility
