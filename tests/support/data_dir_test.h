// A test fixture that copies a fixture data directory into a temporary directory,
// with the program directory beside it, so that a test can change one file and load.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/data_error.h"
#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/load_data_set.h"
#include "support/test_support.h"

namespace tip::test {

class DataDirTest : public testing::Test {
  protected:
    explicit DataDirTest(std::string fixture = "basic") : fixture_(std::move(fixture)) {}

    void SetUp() override {
        copyFixture(fixture_, dataDir());
        env = environmentFor(dataDir(), tmp / "program");
    }

    std::filesystem::path dataDir() const { return tmp / "data"; }
    std::string read(std::string_view name) const { return readFile(dataDir() / name); }
    void write(std::string_view name, std::string_view bytes) const {
        writeFile(dataDir() / name, bytes);
    }

    // Holds the data set for writing from now on, as a writer does before it loads:
    // later loads are the holder's, which finish a save found stopped part-way.
    void holdDataSet() {
        LockAttempt attempt = lockDataSet(env);
        ASSERT_TRUE(attempt.ok()) << attempt.refusal;
        writer = std::move(attempt.lock);
    }

    // Loads the data set as start-up does (loadDataSet, then write.def and state.def);
    // the notes of both are in the result. A load of a test reports nothing beside
    // the data set unless the test says it expects it: any warning (a functional
    // class removed), note (a settings or site file not found, a default used) or
    // recovered save (a save stopped part-way, finished or taken back) fails the test.
    LoadResult load() { return loadReporting({}); }

    // As load, but the warnings are the test's to check.
    LoadResult loadExpectingWarnings() { return loadReporting({.warnings = true}); }

    // As load, but whether a save stopped part-way was found, and what was done with
    // it, is the test's to check.
    LoadResult loadExpectingRecoveredSave() { return loadReporting({.recoveredSave = true}); }

    // Loading must end with exactly `message`, followed by the beeps or not as `beeps`
    // says.
    void expectFatal(const std::string& message, Beeps beeps) {
        expectDataError([this] { load(); }, message, beeps);
    }

    // Loading must stop with a message that names the file and holds `part`.
    void expectBadFile(std::string_view file, std::string_view part) {
        try {
            load();
            ADD_FAILURE() << "the load went through; expected a fault of " << file;
        } catch (const DataError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::string(file)), std::string::npos) << message;
            EXPECT_NE(message.find(std::string(part)), std::string::npos) << message;
            EXPECT_FALSE(e.beeps());
        }
    }

    // The slot of the project with this TIP number; 0 when there is none.
    int projectNumbered(const std::string& tip) const {
        for (int p = 1; p <= data.projectCount; ++p) {
            if (data.project(p).tipNumber() == tip) return p;
        }
        return 0;
    }

    TempDir tmp;
    Environment env;
    DataSet data;
    std::unique_ptr<DataSetLock> writer;  // holdDataSet

  private:
    // What a load may report that the test checks itself.
    struct Expected {
        bool warnings = false;
        bool recoveredSave = false;
    };

    LoadResult loadReporting(Expected expected) {
        LoadResult result = loadDataSet(data, env, writer.get());
        for (std::string& note : readStartUpSettings(data, env))
            result.notes.push_back(std::move(note));
        if (!expected.warnings) {
            for (const std::string& warning : result.warnings)
                ADD_FAILURE() << "the load gave a warning the test did not expect: " << warning;
        }
        for (const std::string& note : result.notes)
            ADD_FAILURE() << "the load gave a note the test did not expect: " << note;
        if (!expected.recoveredSave && !result.recoveredSave.empty()) {
            ADD_FAILURE() << "the load recovered a save the test did not expect: "
                          << result.recoveredSave;
        }
        return result;
    }

    std::string fixture_;
};

}  // namespace tip::test
