#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Run.h"
#include "platform/storage/SaveStore.h"

namespace zp::testing {

// A fresh save database in its own temporary folder, handed to the run as
// the game's store for the lifetime of the fixture object.
class TempSave {
public:
    TempSave() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("zpost-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "save.db").string();
        Reopen();
    }
    ~TempSave() {
        if (Run::Get().store() == store_) Run::Get().CloseStore();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Closes the store and opens the file again, as the next run would.
    void Reopen() {
        if (Run::Get().store() == store_) Run::Get().CloseStore();
        auto opened = SaveStore::Open(path_);
        EXPECT_TRUE(opened.store) << opened.error;
        store_ = opened.store.get();
        Run::Get().UseStore(std::move(opened.store));
    }

    SaveStore& store() { return *store_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string path_;
    SaveStore* store_ = nullptr;  // owned by the run
};

}  // namespace zp::testing
