// Cost of reading a bitmap-font description of N glyphs, one element a line
// as the font tool writes them: the reader counts each glyph's line on from
// the last, so the time grows with N (not with N squared). The shipped
// descriptions are read at every start.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/ui/BitmapFontReader.h"

namespace {

std::string Description(int glyphs) {
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n  <common scaleW=\"4096\" scaleH=\"4096\"/>\n  <chars>\n";
    for (int i = 0; i < glyphs; ++i) {
        xml += "    <char id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i % 4096) + "\" y=\"" +
               std::to_string(i / 4096) +
               "\" width=\"12\" height=\"20\" xoffset=\"0\" yoffset=\"2\" xadvance=\"13\" page=\"0\" chnl=\"15\"/>\n";
    }
    return xml + "  </chars>\n</font>\n";
}

void BM_ReadFontDescription(benchmark::State& state) {
    const std::string xml = Description(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zp::BitmapFontDescription font;
        std::string error;
        if (!zp::BitmapFontReader::Read(xml, font, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(font.chars.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ReadFontDescription)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
