/*
 * Gives tests scratch folders, whole-file reading and writing in binary mode, and the locations
 * that the build passes in as macros.
 */
#include "tests/support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the folder already exists, so a name clash draws two new
    // numbers and the loop ends only with a folder that this object created.
    for (;;) {
        std::ostringstream name;
        name << "blixo-test-" << std::hex << rd() << rd();
        mPath = base / name.str();
        if (std::filesystem::create_directory(mPath)) break;
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::string fixturePath(const std::string& name) {
    return std::string(BLIXO_TEST_FIXTURES) + "/" + name;
}

std::string assetsDir() {
    return BLIXO_ASSETS_DIR;
}

std::string sourceDir() {
    return BLIXO_SOURCE_DIR;
}

std::string hostPath() {
    return BLIXO_HOST_PATH;
}

void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testsupport
