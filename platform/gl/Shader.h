#pragma once
#include <string>

namespace kamar {

// One shader source for desktop GL 3.3 core and GL ES 3.0: the body is written in the common
// subset and gets the right #version line (and ES precision) put in front.
enum class GlDialect { Core33, Es300 };

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false and `error` says which stage and why.
    bool build(const std::string& name, const std::string& vertex_body, const std::string& fragment_body,
               GlDialect dialect, std::string& error);
    unsigned id() const { return program_; }
    int uniform(const char* name) const;

    static std::string with_header(const std::string& body, GlDialect dialect, bool fragment);

private:
    unsigned program_ = 0;
};

}  // namespace kamar
