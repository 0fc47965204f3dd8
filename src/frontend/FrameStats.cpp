/*
 * Turns the recorded frames into a text report, leaving out the first skip frames. Report splits
 * the timings into one list per measure, which Summarise boils down to a Summary, while the counts
 * are only added up and printed as averages per frame.
 */
#include "frontend/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace zp {
namespace {

struct Summary {
    double mean = 0, median = 0, p95 = 0, worst = 0;
};

// Takes a copy because it sorts. The median is the upper middle of an even count: of 4 values,
// index 2. The p95 index rounds down: 200 values give 190, and 10 give 9, the worst one. No values
// give zeros.
Summary Summarise(std::vector<float> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    s.median = values[values.size() / 2];
    s.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
    s.worst = values.back();
    return s;
}

}  // namespace

void FrameStats::Report(std::ostream& out, const std::string& title, std::size_t skip) const {
    // At least two frames must remain after the skip: with skip 60, 61 frames are refused and 62
    // reported. This also keeps n above zero in the divisions below.
    if (frames_.size() <= skip + 1) {
        out << "fps report: too few frames (" << frames_.size() << ")\n";
        return;
    }
    std::vector<float> frame, logic, render, collect, ui, wait, cpu;
    double drawCalls = 0, binds = 0, uploads = 0, instances = 0, vertices = 0, triangles = 0, fragments = 0,
           models = 0, particles = 0, sunMaps = 0;
    for (std::size_t i = skip; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        frame.push_back(f.frameMs);
        logic.push_back(f.logicMs);
        render.push_back(f.renderMs);
        collect.push_back(f.collectMs);
        ui.push_back(f.uiMs);
        wait.push_back(f.gpuWaitMs);
        cpu.push_back(f.cpuMs);
        drawCalls += f.drawCalls;
        binds += f.binds;
        uploads += f.uploads;
        instances += f.instances;
        vertices += static_cast<double>(f.vertices);
        triangles += static_cast<double>(f.triangles);
        fragments += static_cast<double>(f.fragments);
        models += f.models;
        particles += f.particles;
        sunMaps += f.sunMapDrawn ? 1 : 0;
    }
    const double n = static_cast<double>(frame.size());
    const Summary fs = Summarise(frame), ls = Summarise(logic), rs = Summarise(render), cs = Summarise(collect),
                  us = Summarise(ui), ws = Summarise(wait), ps = Summarise(cpu);
    char line[512];
    out << "fps report: " << title << "\n";
    // The rate comes from the mean frame time, so 20 ms gives 50 fps; averaging each frame's own
    // rate would overweight the fast ones.
    std::snprintf(line, sizeof line, "  frames %zu (after %zu warm-up), %.1f fps\n", frame.size(), skip,
                  fs.mean > 0 ? 1000.0 / fs.mean : 0.0);
    out << line;
    // Reuses line, so each text has to go out before the next is formatted.
    auto row = [&](const char* name, const Summary& s) {
        std::snprintf(line, sizeof line, "  %-22s mean %7.2f ms  median %7.2f  p95 %7.2f  worst %7.2f\n", name, s.mean,
                      s.median, s.p95, s.worst);
        out << line;
    };
    row("frame", fs);
    row("game logic", ls);
    row("renderer CPU", rs);
    row("  of it scene walk", cs);
    row("  of it canvases", us);
    row("GPU wait (glFinish)", ws);
    row("CPU, all threads", ps);
    std::snprintf(line, sizeof line, "  per frame: %.1f models, %.0f instances, %.0f particles, %.1f draw calls\n",
                  models / n, instances / n, particles / n, drawCalls / n);
    out << line;
    std::snprintf(line, sizeof line,
                  "  per frame: %.0f vertices, %.0f triangles, %.0f fragments, %.1f binds, %.1f buffer uploads\n",
                  vertices / n, triangles / n, fragments / n, binds / n, uploads / n);
    out << line;
    // A run in which no frame drew the map gets no line about it.
    if (sunMaps > 0) {
        std::snprintf(line, sizeof line, "  the sun's shadow map drawn in %.0f of the %.0f frames\n", sunMaps, n);
        out << line;
    }
}

}  // namespace zp
