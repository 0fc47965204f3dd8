#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zp {

// Frame times of a window run, for `--fps-report`: the whole frame, the
// renderer's own CPU time, and how much was drawn: draw calls, state
// changes, vertices, triangles and fragments. The CPU time of all the
// process's threads tells the work apart from the waits of a busy machine.
class FrameStats {
public:
    struct Frame {
        float frameMs = 0;     // from one frame's start to the next
        float logicMs = 0;     // the game's frame (Tick)
        float renderMs = 0;    // the renderer's CPU time: walking the scene, batching, uploads, draw calls
        float collectMs = 0;   // of which walking the scene and filling the batches
        float uiMs = 0;        // of which the canvases
        float gpuWaitMs = 0;   // waiting for the frame to finish (glFinish)
        float cpuMs = 0;       // the process's CPU time in the frame, on every thread (the rasteriser's too)
        int drawCalls = 0;
        int binds = 0;         // programs and vertex arrays switched to
        int uploads = 0;       // buffers filled
        int instances = 0;
        long vertices = 0;     // through the vertex shaders
        long triangles = 0;
        long fragments = 0;    // samples written, the sky and the canvases included
        int models = 0;
        int particles = 0;
        bool sunMapDrawn = false;  // the sun's shadow map drawn in this frame
    };

    FrameStats() { frames_.reserve(1 << 16); }

    void Add(const Frame& frame) {
        if (frames_.size() < frames_.capacity()) frames_.push_back(frame);
    }
    std::size_t count() const { return frames_.size(); }

    // Frames before `skip` (the warm-up) are left out of the figures.
    void Report(std::ostream& out, const std::string& title, std::size_t skip) const;

private:
    std::vector<Frame> frames_;
};

}  // namespace zp
