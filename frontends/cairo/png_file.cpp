// PNG files written whole (png_file.h): a temporary file beside the target, renamed into place.
#include "frontends/cairo/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cairofe {

namespace {

struct Sink {
    int fd = -1;
    int error = 0;  // errno of the write that failed
};

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
    Sink& sink = *static_cast<Sink*>(closure);
    while (length > 0) {
        const ssize_t n = ::write(sink.fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sink.error = n < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

// Writes the PNG to the open file `fd`; false with `error` set to the reason.
bool writeTo(cairo_surface_t* surface, int fd, std::string& error) {
    Sink sink{fd};
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeAll, &sink);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = sink.error != 0 ? std::strerror(sink.error) : cairo_status_to_string(status);
    return false;
}

// The file that writing `path` replaces: the one a symbolic link points to, else `path` itself.
std::string resolved(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;  // a dangling link is replaced by the file
}

// A new file beside `target`, hidden, that no other writer has: ".NAME.PID-N.tmp".
int createBeside(const std::string& target, std::string& temp) {
    const std::size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = dir + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool writePngFile(cairo_surface_t* surface, const std::string& path, std::string& error) {
    const auto fail = [&](const std::string& reason) {
        error = "cannot write " + path + ": " + reason;
        return false;
    };
    if (path.empty()) return fail(std::strerror(ENOENT));
    cairo_surface_flush(surface);
    const std::string target = resolved(path);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    std::string reason;
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return fail(std::strerror(errno));
        const bool written = writeTo(surface, fd, reason);
        if (close(fd) != 0 && written) return fail(std::strerror(errno));
        return written || fail(reason);
    }

    std::string temp;
    const int fd = createBeside(target, temp);
    if (fd < 0) return fail(std::strerror(errno));
    bool ok = writeTo(surface, fd, reason);
    if (ok && exists && fchmod(fd, st.st_mode & 07777) != 0) ok = false, reason = std::strerror(errno);
    if (ok && fsync(fd) != 0) ok = false, reason = std::strerror(errno);
    if (close(fd) != 0 && ok) ok = false, reason = std::strerror(errno);
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false, reason = std::strerror(errno);
    if (!ok) {
        unlink(temp.c_str());
        return fail(reason);
    }
    return true;
}

bool writePngFile(const Image& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    // Cairo takes a mutable buffer, but writing a PNG only reads it.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
    const bool ok = writePngFile(surface, path, error);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace cairofe
