#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A scripted HTTP server on 127.0.0.1 that keeps what it was sent. Each answer is chosen by the script, which runs on
/// the server's threads. A hanging answer waits, at most a few seconds, until the server is stopped.
class Loopback {
public:
    struct Request {
        std::string method, path, body, contentType;
        httplib::Params params;
    };
    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        bool hang = false;
    };
    using Script = std::function<Reply(const Request&)>;

    explicit Loopback(Script script = {}) : script(std::move(script)) {
        const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
            Request request{in.method, in.path, in.body, in.get_header_value("Content-Type"), in.params};
            Reply reply;
            {
                const std::scoped_lock held(lock);
                received.push_back(request);
                if (this->script)
                    reply = this->script(request);
            }
            if (reply.hang) {
                std::unique_lock waiting(lock);
                released.wait_for(waiting, std::chrono::seconds(5), [this] { return stopping; });
                return;
            }
            out.status = reply.status;
            out.set_content(reply.body, reply.contentType.c_str());
        };
        for (const char* pattern : {".*"}) {
            server.Get(pattern, handle);
            server.Post(pattern, handle);
            server.Put(pattern, handle);
            server.Delete(pattern, handle);
        }
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Stopping a server that is not yet listening would leave it listening for ever.
        for (int tries = 0; tries < 200 && !server.is_running(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Loopback(const Loopback&) = delete;
    ~Loopback() {
        {
            const std::scoped_lock held(lock);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    void setScript(Script next) {
        const std::scoped_lock held(lock);
        script = std::move(next);
    }
    std::vector<Request> requests() {
        const std::scoped_lock held(lock);
        return received;
    }

private:
    httplib::Server server;
    std::thread thread;
    std::mutex lock;
    std::condition_variable released;
    std::vector<Request> received;
    Script script;
    bool stopping = false;
    int port = 0;
};
