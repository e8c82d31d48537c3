/*
 * Turns a content folder's sorted file list into loaded levels, or into templates that load on
 * demand. A level's number is its zero-based position in that list, so bulk loading, single
 * loading and templates agree on numbering while the folder's files stay the same. Parsing and
 * error texts come from CourseLoader; the code here decides what a failure leaves behind: an empty
 * slot, a false result or a null object.
 */
#include "missions/CourseLibrary.h"

#include <future>
#include <memory>

#include "missions/CourseBuilder.h"
#include "missions/CourseLoader.h"
#include "platform/Log.h"

using namespace platform;

const char* const CourseLibrary::kStuntsFolder = "levels/stunts";
const char* const CourseLibrary::kMegaRampsFolder = "levels/megaramps";
const char* const CourseLibrary::kParkingFolder = "levels/parking";

std::vector<CourseData> CourseLibrary::LoadFolder(const std::string& folder,
                                                  std::vector<std::string>* errors) {
    std::vector<CourseData> courses;
    std::string dir = CourseLoader::ContentDir() + "/" + folder;
    for (const std::string& file : CourseLoader::CourseFiles(dir)) {
        CourseData course;
        std::string error;
        if (!CourseLoader::LoadFile(file, course, error)) {
            Log::Error("Course not loaded: " + error);
            if (errors) errors->push_back(error);
            // The parser refuses a course without gates, so an empty gates list marks a slot whose
            // file failed.
            course = CourseData{};
            course.file = file;
        }
        courses.push_back(std::move(course));
    }
    if (courses.empty()) Log::Error("No course files in " + dir);
    return courses;
}

std::vector<ParkingData> CourseLibrary::LoadParkingFolder(std::vector<std::string>* errors) {
    std::vector<ParkingData> levels;
    std::string dir = CourseLoader::ContentDir() + "/" + kParkingFolder;
    for (const std::string& file : CourseLoader::CourseFiles(dir)) {
        ParkingData level;
        std::string error;
        if (!CourseLoader::LoadParkingFile(file, level, error)) {
            Log::Error("Parking level not loaded: " + error);
            if (errors) errors->push_back(error);
            // A loaded parking level has at least one parker leg; a failed slot has none.
            level = ParkingData{};
            level.file = file;
        }
        levels.push_back(std::move(level));
    }
    if (levels.empty()) Log::Error("No parking level files in " + dir);
    return levels;
}

bool CourseLibrary::LoadCourse(const std::string& folder, int index, CourseData& out, std::string& error) {
    std::vector<std::string> files = CourseLoader::CourseFiles(CourseLoader::ContentDir() + "/" + folder);
    // Negative numbers are refused before the cast to size_t, which would turn -1 into a huge
    // index. Ten files allow 0 to 9.
    if (index < 0 || index >= static_cast<int>(files.size())) {
        error = Str(folder, ": no course ", index, " (", files.size(), " files)");
        return false;
    }
    return CourseLoader::LoadFile(files[static_cast<size_t>(index)], out, error);
}

namespace {
struct CourseRead {
    bool loaded = false;
    std::string error;
    CourseData course;
};

// Packs the outcome into one value so a future can carry it between threads. std::async copies the
// path, so the worker doesn't depend on the caller's list.
CourseRead Read(const std::string& file) {
    CourseRead r;
    r.loaded = CourseLoader::LoadFile(file, r.course, r.error);
    return r;
}
}  // namespace

std::vector<Template> CourseLibrary::LazyTemplates(const std::string& folder, int readAhead) {
    std::vector<Template> out;
    std::string dir = CourseLoader::ContentDir() + "/" + folder;
    const std::vector<std::string> files = CourseLoader::CourseFiles(dir);
    for (size_t i = 0; i < files.size(); ++i) {
        std::shared_ptr<std::future<CourseRead>> ahead;
        // The default of -1 matches no file and starts no thread. A future can't be copied, so it
        // is held by shared_ptr and copies of the template share one read.
        if (static_cast<int>(i) == readAhead)
            ahead = std::make_shared<std::future<CourseRead>>(std::async(std::launch::async, Read, files[i]));
        // get() waits for the worker and leaves the future invalid, which sends later builds to
        // Read.
        out.push_back([file = files[i], ahead]() -> GameObject* {
            // The read made ahead serves the first build; a later one reads the file again.
            CourseRead read = ahead && ahead->valid() ? ahead->get() : Read(file);
            if (!read.loaded || read.course.gates.empty()) {
                Log::Error("Course not loaded: " + (read.error.empty() ? file + ": no gates" : read.error));
                return nullptr;
            }
            return CourseBuilder::Build(read.course);
        });
    }
    if (out.empty()) Log::Error("No course files in " + dir);
    return out;
}
