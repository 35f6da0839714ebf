/*
 * Builds a GL program from a vertex and a fragment body. build() puts the dialect's header on
 * each, compiles both, links them and keeps just the program, which the destructor deletes. A GL
 * context must be current for build(), uniform() and the destructor.
 */
#include "platform/gl/Shader.h"

#include <vector>

#include "platform/gl/GlApi.h"

namespace kamar {

namespace {

// Returns 0 on failure, with the driver's message in `log`; otherwise the caller owns the shader.
GLuint compile(GLenum stage, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length counts the closing zero and is 0 when there is no message; the single zeroed
        // byte then makes `log` empty.
        std::vector<char> buf(size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, buf.data());
        log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::with_header(const std::string& body, GlDialect dialect, bool fragment) {
    std::string head = dialect == GlDialect::Core33 ? "#version 330 core\n" : "#version 300 es\n";
    // ES fragment shaders have no default float precision, and sampler3D has none in either stage,
    // so bodies using them would not compile without these lines.
    if (dialect == GlDialect::Es300) head += fragment ? "precision mediump float;\n" : "precision highp float;\n";
    if (dialect == GlDialect::Es300) head += "precision highp sampler3D;\n";
    return head + body;
}

bool ShaderProgram::build(const std::string& name, const std::string& vs, const std::string& fs, GlDialect dialect,
                          std::string& error) {
    std::string log;
    GLuint v = compile(GL_VERTEX_SHADER, with_header(vs, dialect, false), log);
    if (!v) {
        error = "shader " + name + " (vertex): " + log;
        return false;
    }
    GLuint f = compile(GL_FRAGMENT_SHADER, with_header(fs, dialect, true), log);
    if (!f) {
        glDeleteShader(v);
        error = "shader " + name + " (fragment): " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked here and go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {0};
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        error = "shader " + name + " (link): " + buf;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name that is no active uniform; GL ignores values set at -1.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace kamar
