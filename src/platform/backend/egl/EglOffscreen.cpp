/*
 * Brings up a GL context that has no window surface, so a framebuffer object made here takes the
 * place of the screen. Create works in stages (display, configuration, context, framebuffer) and
 * stores each handle as soon as it exists, which tells the destructor how far it got. Drawing and
 * ReadPixels need Create to have succeeded and its context to be current.
 */
#include "platform/backend/egl/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlReadback.h"

namespace platform {

// GL objects go first, while the context is current; then the context is released and destroyed,
// and the display is terminated last because the context belongs to it.
EglOffscreen::~EglOffscreen() {
    if (!_display) return;
    if (_context) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
    eglTerminate(_display);
}

bool EglOffscreen::Create(int width, int height, std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some memory for the process's life
#endif
    // The surfaceless platform is reached through an extension, so its entry point is looked up at
    // run time and may be null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "no surfaceless EGL display (is libegl-mesa0 installed?)";
        return false;
    }
    // Stored before the remaining steps, so the display is terminated even if one of them fails.
    _display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    // The surface type is spelled out because EGL otherwise asks for window support by default,
    // which a surfaceless display need not offer.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = "no EGL configuration for OpenGL ES 3";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL ES 3 context";
        return false;
    }
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot make the surfaceless context current";
        return false;
    }

    _width = width;
    _height = height;
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // One packed buffer holds both depth and stencil, hence the combined attachment point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

std::vector<std::uint8_t> EglOffscreen::ReadPixels() const {
    // Rebinds the framebuffer because glReadPixels reads whichever one is bound; it stays bound
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return GlReadback::ReadTopDown(_width, _height);
}

}  // namespace platform
