#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>

std::string SourcePath(const std::string& relative) {
    std::string path = std::string(QUILLORA_SOURCE_DIR) + "/" + relative;
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
    path = "Z:" + path;
#endif
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::string data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            data.append(buffer, n);
        std::fclose(f);
    } else {
        ADD_FAILURE() << "cannot read " << path;
    }
    return data;
}
