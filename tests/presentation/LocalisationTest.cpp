/*
 * Checks that texts and pictures follow the system language, first on single components in a bare
 * scene and then across the real game scene. A test sets the language through GameData, then shows
 * an object or starts the game, because the components choose when they are enabled. The language
 * is shared state that a scene does not own, so both fixtures put it back in TearDown. The scene
 * tests walk the text components and also check the start button and a hint taken from the object
 * pool.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AutomaticChangeLanguageImage.h"
#include "presentation/AutomaticChangeLanguageText.h"
#include "support/FreshRun.h"
#include "support/GameFixture.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

// Looks for ASCII letters only, so digits, signs and Chinese text count as having none.
bool HasLatinLetter(const std::string& text) {
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    }
    return false;
}

bool HasChinese(const std::string& text) {
    // Three-byte UTF-8 sequences from U+4E00 on start with 0xE4..0xE9.
    for (char c : text) {
        // Plain char may be signed, in which case a byte such as 0xE5, the first of 开, would be
        // negative and miss the range.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xE4 && u <= 0xE9) return true;
    }
    return false;
}

class LanguageComponents : public ::testing::Test {
protected:
    void TearDown() override { GameData::SetLanguage(""); }

    // Shown again: the components act each time they are enabled.
    void Reshow(GameObject* object) {
        object->SetActive(false);
        object->SetActive(true);
    }

    testing::FreshRun run;
    Scene scene;
};

TEST_F(LanguageComponents, ATextShowsChineseOnChineseSystemsAndEnglishOnEveryOther) {
    GameObject* object = nullptr;
    Text* label = nullptr;
    // Set before the scene is built, because the component makes its first choice as soon as it is
    // shown.
    GameData::SetLanguage("zh_CN.UTF-8");
    scene.Build([&] {
        object = scene.CreateObject("Title");
        label = object->AddComponent<Text>();
        label->text = "scene text";
        auto* language = object->AddComponent<AutomaticChangeLanguageText>();
        language->cnText = "开始";
        language->enText = "START";
        language->text = label;
    });
    EXPECT_EQ(label->text, "开始") << "chosen when first shown";

    struct Case {
        const char* language;
        const char* shown;
    };
    // Covers bare locale codes, codes with an encoding suffix and a language spelled out as a
    // name. Languages other than Chinese fall back to English.
    const Case cases[] = {{"zh_TW", "开始"}, {"zh_HK.UTF-8", "开始"}, {"en_US.UTF-8", "START"},
                          {"fr_FR.UTF-8", "START"}, {"de", "START"}, {"ChineseTraditional", "开始"}};
    for (const Case& c : cases) {
        GameData::SetLanguage(c.language);
        Reshow(object);
        EXPECT_EQ(label->text, c.shown) << c.language;
    }
}

TEST_F(LanguageComponents, APictureTakesTheChineseOrEnglishSpriteAtItsSizeAndElsewhereKeepsTheScenes) {
    GameObject* object = nullptr;
    Image* image = nullptr;
    RectTransform* rect = nullptr;
    AutomaticChangeLanguageImage* language = nullptr;
    GameData::SetLanguage("fr_FR.UTF-8");
    scene.Build([&] {
        object = scene.CreateObject("Logo");
        rect = object->AddComponent<RectTransform>();
        rect->sizeDelta = {600, 120};
        image = object->AddComponent<Image>();
        image->sprite = Sprite{"logo"};
        language = object->AddComponent<AutomaticChangeLanguageImage>();
        language->image = image;
        language->Chinese = Sprite{"logo_zh", {500, 150}};
        language->English = Sprite{"logo_en", {700, 110}};
    });
    // Unlike texts, pictures do not fall back to English: under French the scene's own sprite and
    // the 600 by 120 rect stay as they were.
    EXPECT_EQ(image->sprite.name, "logo");
    EXPECT_EQ(rect->sizeDelta, (Vector2{600, 120}));

    GameData::SetLanguage("zh_CN");
    Reshow(object);
    EXPECT_EQ(image->sprite.name, "logo_zh");
    EXPECT_EQ(rect->sizeDelta, (Vector2{500, 150}));

    GameData::SetLanguage("en_GB.UTF-8");
    Reshow(object);
    EXPECT_EQ(image->sprite.name, "logo_en");
    EXPECT_EQ(rect->sizeDelta, (Vector2{700, 110}));

    // A sprite made for any size leaves the rect alone.
    language->English = Sprite{"logo_any"};
    Reshow(object);
    EXPECT_EQ(image->sprite.name, "logo_any");
    // The expected size is the one left by the previous English sprite, not the 600 by 120 the
    // scene began with.
    EXPECT_EQ(rect->sizeDelta, (Vector2{700, 110}));
}

// The whole scene's captions.
class SceneCaptions : public testing::GameFixture {
protected:
    void TearDown() override {
        // This override hides the fixture's own TearDown, so it has to call it. The language is
        // put back after that.
        GameFixture::TearDown();
        GameData::SetLanguage("");
    }

    std::vector<Text*> Texts() const {
        std::vector<Text*> texts;
        // Each call adds to the same vector. Passing true takes in inactive objects too, so
        // captions on hidden panels are checked as well.
        for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren(texts, true);
        return texts;
    }
};

TEST_F(SceneCaptions, EveryCaptionWithWordsHasBothLanguages) {
    GameData::SetLanguage("zh_CN.UTF-8");
    Start();
    std::size_t captions = 0;
    for (Text* text : Texts()) {
        const auto* language = text->gameObject()->GetComponent<AutomaticChangeLanguageText>();
        if (!language) {
            // Numbers, percentages, the pause sign, and texts the game fills in itself.
            EXPECT_TRUE(!HasLatinLetter(text->text) || text->text == "II")
                << text->gameObject()->Path() << " shows \"" << text->text << "\" in every language";
            continue;
        }
        ++captions;
        // The component must point at the text on its own object, or it would translate some other
        // caption.
        EXPECT_EQ(language->text.Get(), text) << text->gameObject()->Path();
        EXPECT_TRUE(HasChinese(language->cnText)) << text->gameObject()->Path() << ": " << language->cnText;
        EXPECT_TRUE(HasLatinLetter(language->enText)) << text->gameObject()->Path() << ": " << language->enText;
        // Shown ones have chosen already; hidden ones choose when shown.
        if (text->gameObject()->activeInHierarchy()) {
            EXPECT_EQ(text->text, language->cnText);
        }
    }
    // Guards against an empty pass: if no captions were found, the checks in the loop would never
    // run and the test would still succeed.
    EXPECT_GE(captions, 20u);
    for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SceneCaptions, TheStartScreenReadsInTheSystemsLanguage) {
    struct Case {
        const char* language;
        const char* start;
    };
    for (const Case& c : {Case{"zh_CN.UTF-8", "开始"}, Case{"en_US.UTF-8", "START"}, Case{"fr_FR.UTF-8", "START"}}) {
        GameData::SetLanguage(c.language);
        Start();
        GameObject* caption = scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame/Text");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetComponent<Text>()->text, c.start) << c.language;
        // Drops the scene so that the next language gets a complete new start, with its components
        // choosing afresh.
        scene.reset();
    }
}

TEST_F(SceneCaptions, TheNotEnoughEnergyHintFromThePoolReadsInTheSystemsLanguage) {
    for (const auto& [language, shown] : {std::pair{"zh_CN.UTF-8", "能量不足"}, std::pair{"fr_FR.UTF-8", "NOT ENOUGH ENERGY"}}) {
        GameData::SetLanguage(language);
        Start();
        // The hint is handed out by the pool instead of standing in the scene, so the walk over
        // the scene's texts may not cover it. The language must already be right when the pool
        // delivers it.
        GameObject* hint = ObjectPoolManager::Instance->GetNotPower(scene->Find("Canvas/NotPower"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->Find("Text")->GetComponent<Text>()->text, shown) << language;
        scene.reset();
    }
}

}  // namespace
}  // namespace zp
