#include "platform/storage/JsonRecordWriter.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

using zp::to_json;  // found by the tree for the records of this file

enum class Mood : std::int8_t { Calm = -2, Angry = 7 };

struct Inner {
    bool on = false;
    std::vector<float> marks;
};
template <typename V>
void VisitFields(Inner& r, V&& v) {
    v("on", r.on);
    v("marks", r.marks);
}

// Fields out of byte order, "Zed" before "a": the tree sorts its keys.
struct Outer {
    std::int32_t zeta = 0;
    std::int64_t big = 0;
    std::uint32_t count = 0;
    double ratio = 0.0;
    float speed = 0.0f;
    std::string name;
    Mood mood = Mood::Calm;
    Inner inner;
    std::vector<Inner> inners;
    bool Zed = false;
    bool a = false;
};
template <typename V>
void VisitFields(Outer& r, V&& v) {
    v("zeta", r.zeta);
    v("big", r.big);
    v("count", r.count);
    v("ratio", r.ratio);
    v("speed", r.speed);
    v("name", r.name);
    v("mood", r.mood);
    v("inner", r.inner);
    v("inners", r.inners);
    v("Zed", r.Zed);
    v("a", r.a);
}

// The text read back by the game must be the tree's, byte for byte (the
// checksums and the copies kept before each write are taken of it).
TEST(JsonRecordWriterTest, WritesTheTextOfTheJsonTree) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Outer> cases(4);
    cases[1].zeta = -2147483647 - 1;
    cases[1].big = std::numeric_limits<std::int64_t>::max();
    cases[1].count = 4294967295u;
    cases[1].ratio = 0.1;
    cases[1].speed = 0.1f;
    cases[1].name = "tab\t \"quoted\" back\\slash \x01 丧尸";
    cases[1].mood = Mood::Angry;
    cases[1].inner = Inner{true, {2.0f, -0.0f, 1e30f, nan, std::numeric_limits<float>::infinity()}};
    cases[1].inners = {Inner{}, Inner{true, {3.5f}}};
    cases[1].Zed = true;
    cases[2].ratio = 1e-7;
    cases[2].speed = 123456789.0f;
    cases[2].inners = {Inner{}};
    cases[3].ratio = 5e300;
    cases[3].a = true;
    JsonRecordWriter writer;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(writer.Write(cases[i]), Json(cases[i]).dump());
    }
}

}  // namespace
}  // namespace zp
