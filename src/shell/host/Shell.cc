/*
 * Shows the page in a GTK window with a WebKit view and carries calls between it and the services.
 * run installs the services and starts the main loop, whose first idle callback creates the
 * window, loads the page and runs the setup hook. Calls come in as script messages or as POSTs to
 * the program's scheme; both must carry key_ and both end in the same dispatcher. Events go the
 * other way, as script run in the view. Answers and messages from other threads are posted to the
 * main loop, where the GTK and WebKit objects are used.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "shell/core/ShellErrors.h"
#include "shell/glib/GObjectRef.h"
#include "shell/glib/postToMain.h"
#include "shell/host/BridgeProtocol.h"
#include "shell/host/BridgeScript.h"
#include "shell/host/LayerPainting.h"
#include "shell/host/MediaPlugins.h"
#include "shell/host/ShellBuilder.h"
#include "shell/service/ShellEvents.h"

namespace vorn::shell {
namespace {

using ReplyRef = GOwned<WebKitScriptMessageReply, webkit_script_message_reply_unref>;
using UserScriptRef = GOwned<WebKitUserScript, webkit_user_script_unref>;
using HeadersRef = GOwned<SoupMessageHeaders, soup_message_headers_unref>;

// Each digit takes the low four bits of one draw, so the 32 digits hold 128 bits.
std::string randomKey() {
  std::random_device rd;
  std::string key;
  static constexpr char hex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) key += hex[rd() & 15];
  return key;
}

[[noreturn]] void failSetup(const std::string& description) {
  std::fprintf(stderr, "Failed to setup app: %s\n", description.c_str());
  std::fflush(stderr);
  std::abort();
}

// Answers the page's promise exactly once: with the handler's answer, or, when
// every copy of the responder was dropped unanswered, with an error.
class PendingReply {
 public:
  // Takes its own references to the reply and the context, because the signal handler only borrows
  // them and the answer may come after it has returned.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context, std::string command)
      : reply_(webkit_script_message_reply_ref(reply)), context_(retain(context)), command_(std::move(command)) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  ~PendingReply() {
    // After a send, reply_ is null, so this speaks up only for a call nobody answered.
    if (reply_) send(bridge::reply(Error{"Command " + command_ + " gave no answer"}));
  }

  void send(std::string text) {
    // The first send moves reply_ out, so a later one finds null and does nothing.
    if (!reply_) return;
    // Shared, so that the owners go with the task wherever it runs or is dropped.
    auto deliver = [reply = std::shared_ptr<WebKitScriptMessageReply>(std::move(reply_)),
                    context = std::shared_ptr<JSCContext>(std::move(context_)), text = std::move(text)] {
      // The text is JSON, which escapes a NUL character, so passing it as a C string cuts nothing
      // off.
      auto value = adopt(jsc_value_new_string(context.get(), text.c_str()));
      webkit_script_message_reply_return_value(reply.get(), value.get());
    };
    if (onMainThread()) {
      deliver();
    } else {
      // This is the free function, not Shell's method: the task owns all it needs and does not
      // depend on the Shell being alive.
      postToMain(std::move(deliver));
    }
  }

 private:
  ReplyRef reply_;
  GObjectRef<JSCContext> context_;
  std::string command_;
};

// The one object behind both the services' HostContext and the setup hook's SetupContext. It lives
// on run's stack, and GLib callbacks hold plain pointers to it.
class Shell final : public HostContext, public SetupContext {
 public:
  // Members are initialised in declaration order, so dispatcher_ and origin_ read config_, not the
  // moved-from context. The lambdas given to events_ use alive_, which is initialised later, so
  // they must not be called during construction.
  Shell(config::Context context, std::map<std::type_index, std::shared_ptr<void>> states, CommandHandler handler,
        const AssetTable& assets)
      : config_(std::move(context)),
        states_(std::move(states)),
        handler_(std::move(handler)),
        assets_(assets),
        dispatcher_(capabilityOf(config_)),
        events_([this](long long id, const Json& m) { channelSender()(id, m); },
                [this](std::function<void()> t) { postToMain(std::move(t)); }),
        key_(randomKey()),
        origin_(ownOrigin(config_)) {
    const char* dataHome = g_get_user_data_dir();
    dataDir_ = std::filesystem::path(dataHome) / config_.identity.identifier;
    cacheDir_ = std::filesystem::path(g_get_user_cache_dir()) / config_.identity.identifier;
    std::error_code ec;
    // The error_code overload reports a failure through ec, so a folder that cannot be made does
    // not throw out of the constructor.
    std::filesystem::create_directories(dataDir_, ec);
    if (handler_) {
      dispatcher_.setProgramHandler([this](const Invocation& call, Responder& r) { return handler_(call, r, *this); });
    }
  }

  // Posted tasks share this flag and may still be queued after the Shell is gone; seeing false,
  // they do nothing.
  ~Shell() override { *alive_ = false; }

  // HostContext
  const config::Context& config() const override { return config_; }
  const std::filesystem::path& dataDir() const override { return dataDir_; }

  void postToMain(std::function<void()> task) override {
    // The flag is read when the task runs, not when it is posted, so a Shell destroyed in between
    // is noticed.
    shell::postToMain([alive = alive_, task = std::move(task)] {
      if (*alive) task();
    });
  }

  ChannelSender channelSender() override {
    return [this, alive = alive_](long long id, const Json& message) {
      // On the main thread the message goes out at once; from another thread it is copied into a
      // task, so the caller's reference need not last.
      if (onMainThread()) {
        if (*alive) deliver(id, message);
      } else {
        postToMain([this, id, message] { deliver(id, message); });
      }
    };
  }

  EventBus& events() override { return events_; }
  GtkWindow* window() const override { return window_; }
  WebKitWebView* webView() const override { return view_; }

  // With a listener for closeRequested the window stays open: the page and the services are told,
  // and closing waits for a call to destroyWindow. With no listener the window goes at once.
  void requestClose() override {
    if (!window_ || closing_) return;
    if (events_.hasListeners(events::closeRequested)) {
      events_.emit(events::closeRequested, nullptr);
      for (auto& s : services_) s->closeRequested();
      return;
    }
    destroyWindow();
  }

  void destroyWindow() override {
    if (!window_ || closing_) return;
    // Set before the services are told, so that one calling requestClose or destroyWindow from
    // windowClosing returns early instead of closing twice.
    closing_ = true;
    for (auto& s : services_) s->windowClosing();
    GtkWidget* w = GTK_WIDGET(window_);
    // Both pointers are cleared before the widget is destroyed, so code that runs during
    // destruction sees null rather than a dying window. The services were told earlier and could
    // still use them.
    window_ = nullptr;
    view_ = nullptr;
    gtk_widget_destroy(w);
    gtk_main_quit();
  }

  // Ended by a signal (SIGTERM at logout, SIGINT from a terminal), the shell
  // closes as a closed window does: the services save their state, the loop ends.
  void endBySignal() {
    if (closing_) return;
    if (window_) return destroyWindow();
    // No window exists yet, so there is nothing to destroy; run then drops the pending start.
    closing_ = true;
    gtk_main_quit();
  }

  // SetupContext
  Status addService(const ServiceFactory& factory) override {
    // An empty factory is skipped and counts as success.
    if (!factory) return okStatus();
    auto made = factory(*this);
    if (!made) return Error{made.error()};
    auto& service = services_.emplace_back(std::move(made).value());
    service->install(dispatcher_);
    // A service added after the window was made, for example by the setup hook, has missed the
    // round in createWindow and is told here instead.
    if (window_) service->windowCreated();
    return okStatus();
  }
  HostContext& host() override { return *this; }

  // Stops at the first failure; services installed before it stay in services_ until the Shell is
  // destroyed.
  Status installServices(const std::vector<ServiceFactory>& factories) {
    for (const auto& f : factories) {
      auto added = addService(f);
      if (!added) return added;
    }
    return okStatus();
  }

  // Runs in an idle callback with no caller to take a Status, so a failure ends the process. The
  // window comes first, so the setup hook can already use window() and webView().
  void startWindow(const SetupHook& setup) {
    auto created = createWindow();
    if (!created) failSetup(created.error());
    if (setup) {
      auto done = setup(*this);
      if (!done) failSetup(done.error());
    }
  }

 protected:
  // Returns null for a type that was never registered. The pointer is borrowed: states_ keeps the
  // object alive.
  void* stateOf(std::type_index type) const override {
    auto it = states_.find(type);
    return it == states_.end() ? nullptr : it->second.get();
  }

 private:
  // The order matters: the scheme, the injected script and the message handler must be in place
  // before the page is loaded at the end.
  Status createWindow() {
    const auto& w = config_.window;
    auto data = adopt(webkit_website_data_manager_new("base-data-directory", dataDir_.c_str(), "base-cache-directory",
                                                      cacheDir_.c_str(), nullptr));
    auto webContext = adopt(webkit_web_context_new_with_website_data_manager(data.get()));
    WebKitWebContext* web = webContext.get();
    if (!web) return Error{"cannot create the web context"};

    webkit_web_context_register_uri_scheme(
        web, appScheme,
        [](WebKitURISchemeRequest* request, gpointer self) { static_cast<Shell*>(self)->serve(request); }, this,
        nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web);
    // Secure keeps the scheme's content from being treated as insecure; CORS-enabled lets pages of
    // another origin make CORS requests to it.
    webkit_security_manager_register_uri_scheme_as_secure(security, appScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, appScheme);

    auto contentManager = adopt(webkit_user_content_manager_new());
    WebKitUserContentManager* content = contentManager.get();
    std::string script = bridgeScript(key_, w.label);
    // The script contains the key, so it goes into the top frame alone and not into subframes.
    // Running at document start, it defines the global before the page's own scripts look for it.
    UserScriptRef user(webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                              WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content, user.get());
    std::string signal = std::string("script-message-with-reply-received::") + bridgeHandlerName;
    g_signal_connect(content, signal.c_str(),
                     G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self) -> gboolean {
                       static_cast<Shell*>(self)->onMessage(value, reply);
                       // TRUE tells WebKit that the reply is taken care of, even if the answer is
                       // sent long after this handler returns.
                       return TRUE;
                     }),
                     this);
    // Registered after the signal is connected, so that no message can arrive without a receiver.
    // It fails if the name is already taken.
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, bridgeHandlerName, nullptr)) {
      return Error{"cannot register the command bridge"};
    }

    // The context and the content manager can only be given at construction. The view keeps its
    // own references to them, so the local owners may go at the end of this method.
    view_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_enable_webgl(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, TRUE);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    g_signal_connect(view_, "decide-policy",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType t,
                                    gpointer self) { return static_cast<Shell*>(self)->decide(d, t); }),
                     this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                       // A committed load replaces the document, and the old page's channels
                       // vanish with it, so its event listeners are dropped.
                       if (e == WEBKIT_LOAD_COMMITTED) static_cast<Shell*>(self)->events_.clear();
                     }),
                     this);

    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, w.title.c_str());
    gtk_window_set_default_size(window_, w.width, w.height);
    GdkGeometry hints{};
    hints.min_width = w.minWidth;
    hints.min_height = w.minHeight;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_, w.resizable);
    gtk_window_set_decorated(window_, w.decorations);
    setIcon();
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                       static_cast<Shell*>(self)->requestClose();
                       // TRUE stops GTK from destroying the window itself; requestClose decides
                       // whether it goes.
                       return TRUE;
                     }),
                     this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                       static_cast<Shell*>(self)->onConfigure();
                       return FALSE;
                     }),
                     this);
    if (w.maximized) gtk_window_maximize(window_);
    if (w.fullscreen) gtk_window_fullscreen(window_);

    // Services see the window before it is shown and before the page loads, so they can still
    // adjust it.
    for (auto& s : services_) s->windowCreated();
    // A service may have called destroyWindow in the loop above, which leaves window_ and view_
    // null; the calls below need both.
    if (!window_) return Error{"the window was closed while it was created"};
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(view_));

    std::string url = config_.frontend.devServer ? config_.frontend.devUrl + "/" : origin_ + "/" + config_.window.url;
    webkit_web_view_load_uri(view_, url.c_str());
    return okStatus();
  }

  // The icon is optional: if it is absent, cannot be decompressed or cannot be decoded, the window
  // is shown without it.
  void setIcon() {
    const Asset* icon = assets_.find("/apple-touch-icon.png");
    if (!icon) return;
    auto png = decompress(*icon);
    if (!png) return;
    // The stream borrows the bytes without copying them, so png must outlive it; the pixbuf is
    // fully read before this method returns.
    auto in = adopt(g_memory_input_stream_new_from_data(png.value().data(), png.value().size(), nullptr));
    auto pixbuf = adopt(gdk_pixbuf_new_from_stream(in.get(), nullptr, nullptr));
    if (pixbuf) gtk_window_set_icon(window_, pixbuf.get());
  }

  void onConfigure() {
    int w = 0, h = 0;
    gtk_window_get_size(window_, &w, &h);
    // Configure events also come when the window merely moves; those are dropped here.
    if (w == lastWidth_ && h == lastHeight_) return;
    lastWidth_ = w;
    lastHeight_ = h;
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    // GTK sizes are in logical pixels and the event carries device pixels: 800 by 600 at scale 2
    // is sent as 1600 by 1200.
    events_.emit(events::resized, Json{{"width", w * scale}, {"height", h * scale}});
  }

  bool ownUrl(const char* uri) const {
    // Origins are compared, so any path on the program's origin passes. "about:blank" has no
    // origin and needs its own test; a null address is refused.
    return uri && (bridge::originOf(uri) == origin_ || std::string_view(uri) == "about:blank");
  }

  gboolean decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    // FALSE leaves responses to WebKit's default handling. They must leave here, because the cast
    // below fits only navigation and new-window decisions.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    // The view never leaves the program's own pages, and opens no other window.
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    // A new-window request fails the type test and is refused even for one of the program's own
    // addresses.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && ownUrl(uri)) {
      webkit_policy_decision_use(decision);
    } else {
      // Only the origin: an address may carry more than belongs in a log.
      std::fprintf(stderr, "vorn: refused to load a page of %s\n", bridge::originOf(uri ? uri : "").c_str());
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }

  void serve(WebKitURISchemeRequest* request) {
    std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "/";
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    // Compared with the scheme's own origin rather than origin_, which is the dev server's when
    // one is in use.
    bool ownHost = bridge::originOf(uri ? uri : "") == std::string(appScheme) + "://" + appHost;
    // Calls are split off before the asset lookup, so an asset under the call path could never be
    // served.
    if (ownHost && path.starts_with(bridge::byteCallPath)) return serveCall(request, path);
    // The bare root stands for the start page; with url "index.html", "/" is looked up as
    // "/index.html".
    if (path.empty() || path == "/") path = "/" + config_.window.url;
    const Asset* asset = ownHost ? assets_.find(path) : nullptr;
    std::string body;
    int status = 200;
    std::string type;
    if (asset) {
      auto bytes = decompress(*asset);
      if (bytes) {
        body = std::move(bytes).value();
        type = contentTypeFor(path);
      } else {
        status = 500;
        body = bytes.error();
      }
    } else {
      status = 404;
      body = "Not Found";
    }
    // Empty for an error body, and also when contentTypeFor gives nothing for the path.
    if (type.empty()) type = "text/plain";
    // The bytes are copied, so body may go when this method returns while WebKit still reads the
    // stream.
    GBytesRef bytes(g_bytes_new(body.data(), body.size()));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto owned = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body.size())));
    WebKitURISchemeResponse* response = owned.get();
    webkit_uri_scheme_response_set_status(response, status,
                                          status == 200   ? "OK"
                                          : status == 404 ? "Not Found"
                                                          : "Internal Server Error");
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    // Scripts of the page see these (fetch's response.headers).
    HeadersRef headers(soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    soup_message_headers_replace(headers.get(), "Content-Type", type.c_str());
    soup_message_headers_replace(headers.get(), "Content-Length", std::to_string(body.size()).c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers.release());  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response);
  }

  // A command call whose bytes travel as the request and response bodies.
  void serveCall(WebKitURISchemeRequest* request, const std::string& path) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    auto header = [&](std::string_view name) {
      return headers ? soup_message_headers_get_one(headers, std::string(name).c_str()) : nullptr;
    };
    auto call =
        bridge::parseByteCall(path, header(bridge::byteCallKeyHeader), header(bridge::byteCallArgsHeader), key_);
    // The key is checked before the method, so a request that fails both is told about the key.
    if (!call.ok() || !method || std::string_view(method) != "POST") {
      return finishCall(request, 400, "application/json",
                        bridge::reply(Error{call.ok() ? "byte calls are POST requests" : call.error()}));
    }
    auto body = std::make_shared<std::string>();
    // The request's body stream is ours (transfer full).
    if (auto in = adopt(webkit_uri_scheme_request_get_http_body(request))) {
      char chunk[65536];
      for (;;) {
        gssize n = g_input_stream_read(in.get(), chunk, sizeof chunk, nullptr, nullptr);
        // A negative count is a read error: what was read so far is thrown away and the command
        // does not run. Zero is the end of the body.
        if (n < 0) {
          return finishCall(request, 400, "application/json", bridge::reply(Error{"could not read the request body"}));
        }
        if (n == 0) break;
        body->append(chunk, static_cast<size_t>(n));
      }
    }
    auto& m = call.value();
    // The body is shared, so it can outlive this method. It is an empty string when no bytes came,
    // whereas a script message passes null.
    Invocation invocation{m.command, std::move(m.args), callerOf(), std::move(body)};
    dispatcher_.dispatch(
        invocation,
        Responder([request = std::shared_ptr<WebKitURISchemeRequest>(retain(request))](Result<Json> answer) {
          auto finish = [request, answer = std::move(answer)] {
            // Bytes go back raw. Any other value is wrapped as {"ok": value}, and an error is sent
            // with status 400.
            if (answer.ok() && answer.value().is_binary()) {
              const auto& bytes = answer.value().get_binary();
              finishCall(request.get(), 200, "application/octet-stream", std::string(bytes.begin(), bytes.end()));
            } else {
              finishCall(request.get(), answer.ok() ? 200 : 400, "application/json", bridge::reply(answer));
            }
          };
          // The request may only be finished on the main thread, so an answer from another thread
          // is posted there.
          if (onMainThread()) return finish();
          shell::postToMain(std::move(finish));
        }));
  }

  // Moves the body to the heap and gives it to GBytes, which deletes it when its last reference
  // goes. Large answers therefore reach the stream without another copy.
  static void finishCall(WebKitURISchemeRequest* request, int status, const char* type, std::string body) {
    auto* owned = new std::string(std::move(body));
    GBytesRef bytes(g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto response =
        adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes.get()))));
    webkit_uri_scheme_response_set_status(response.get(), status, status == 200 ? "OK" : "Bad Request");
    webkit_uri_scheme_response_set_content_type(response.get(), type);
    HeadersRef headers(soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    soup_message_headers_replace(headers.get(), "Content-Type", type);
    // Answers to calls must not be stored and replayed for a later call to the same address.
    soup_message_headers_replace(headers.get(), "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers.release());  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
  }

  void onMessage(JSCValue* value, WebKitScriptMessageReply* reply) {
    JSCContext* context = jsc_value_get_context(value);
    std::string text;
    // A value that is not a string leaves text empty, which parse refuses as malformed, so the
    // page still gets an error reply.
    if (jsc_value_is_string(value)) {
      GCharRef s(jsc_value_to_string(value));
      text = s ? s.get() : "";
    }
    auto message = bridge::parse(text, key_);
    if (!message) {
      // This handler runs on the main thread, so the temporary delivers at once and its destructor
      // finds nothing left to send.
      PendingReply(reply, context, "").send(bridge::reply(Error{message.error()}));
      return;
    }
    auto& m = message.value();
    if (m.kind == bridge::Message::Kind::firstFrame) {
      // Only the first report is logged; later ones, such as after a reload, are still answered
      // with {"ok": null}.
      if (!firstFrameSeen_) {
        firstFrameSeen_ = true;
        std::fprintf(stderr, "vorn: first frame drawn (renderer %s)\n", m.renderer.c_str());
        std::fflush(stderr);
      }
      PendingReply(reply, context, "").send(bridge::reply(Json(nullptr)));
      return;
    }
    // The responder's copies share this object. When the last one goes without an answer, its
    // destructor rejects the page's promise.
    auto pending = std::make_shared<PendingReply>(reply, context, m.command);
    Invocation call{m.command, std::move(m.args), callerOf(), nullptr};
    dispatcher_.dispatch(call, Responder([pending](Result<Json> answer) { pending->send(bridge::reply(answer)); }));
  }

  // The origin is read from the view at the time of the call, not taken from the message, so the
  // page cannot state its own. It is empty when there is no view.
  Caller callerOf() const {
    Caller c;
    const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    c.origin = bridge::originOf(uri ? uri : "");
    c.windowLabel = config_.window.label;
    c.isWindow = true;
    return c;
  }

  void deliver(long long channel, const Json& message) {
    // After the window is closed, messages are dropped.
    if (!view_) return;
    // The && makes this do nothing in a document without the global. Channel 7 and message {"a":1}
    // end in "__deliver(7,{"a":1})".
    std::string js = "window.__VORN_SHELL__&&window.__VORN_SHELL__.__deliver(" + std::to_string(channel) + "," +
                     bridge::dumpJson(message) + ")";
    webkit_web_view_evaluate_javascript(view_, js.c_str(), static_cast<gssize>(js.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  }

  // Stays first: the initialisers of dispatcher_ and origin_ read it.
  config::Context config_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
  CommandHandler handler_;
  // Only a reference, so the table must outlive the Shell.
  const AssetTable& assets_;
  Dispatcher dispatcher_;
  EventBus events_;
  std::string key_;
  std::string origin_;
  std::filesystem::path dataDir_;
  std::filesystem::path cacheDir_;
  // Declared after dispatcher_ and events_, so the services are destroyed while both still exist.
  std::vector<std::unique_ptr<Service>> services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Borrowed, as is view_: GTK owns the widgets. Both are null before createWindow and again from
  // destroyWindow on.
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool closing_ = false;
  bool firstFrameSeen_ = false;
  // The last size reported, in logical pixels; zero makes the first real size count as a change.
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

}  // namespace

ShellBuilder::ShellBuilder() : assets_(nullptr) {}

ShellBuilder& ShellBuilder::service(ServiceFactory factory) {
  factories_.push_back(std::move(factory));
  return *this;
}

ShellBuilder& ShellBuilder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

ShellBuilder& ShellBuilder::commandHandler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::assets(const AssetTable& table) {
  // Keeps just the address, so the table must live until run returns.
  assets_ = &table;
  return *this;
}

// Only the origin of devUrl is kept, so a path or trailing slash in it does not matter.
std::string ownOrigin(const config::Context& context) {
  if (context.frontend.devServer) return bridge::originOf(context.frontend.devUrl);
  return std::string(appScheme) + "://" + appHost;
}

Capability capabilityOf(const config::Context& context) {
  Capability c;
  c.windows.insert(context.capability.windows.begin(), context.capability.windows.end());
  // The program's own origin is the only one granted, so a call from a page elsewhere does not
  // match it.
  c.origins.insert(ownOrigin(context));
  for (auto& name : config::grantedCommandNames(context)) c.commands.insert(std::move(name));
  return c;
}

Status ShellBuilder::run(config::Context context) {
  // Read by the web processes, which start with the first web view.
  chooseLayerPainting();
  addMediaPlugins();
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open a display: GTK could not start"};
  // Static because the Shell keeps a reference to it; without assets, lookups find nothing and
  // pages are answered with 404.
  static const AssetTable none{std::span<const Asset>{}};
  Shell shell(std::move(context), states_, handler_, assets_ ? *assets_ : none);
  // Services are installed before there is a window, and a failure here is returned to the caller
  // instead of ending the process.
  auto installed = shell.installServices(factories_);
  if (!installed) return installed;
  struct Start {
    Shell* shell;
    SetupHook* setup;
  } start{&shell, &setup_};
  // The window is made from inside the loop, so that a close during creation has a running loop to
  // quit. start lives on this stack frame, which lasts until the loop has ended.
  guint starting = g_idle_add(
      [](gpointer p) -> gboolean {
        auto* s = static_cast<Start*>(p);
        s->shell->startWindow(*s->setup);
        return G_SOURCE_REMOVE;
      },
      &start);
  auto onSignal = [](gpointer p) -> gboolean {
    static_cast<Shell*>(p)->endBySignal();
    // Keeps the source installed, so the g_source_remove calls below still find it after a signal
    // has arrived.
    return G_SOURCE_CONTINUE;
  };
  guint terminate = g_unix_signal_add(SIGTERM, onSignal, &shell);
  guint interrupt = g_unix_signal_add(SIGINT, onSignal, &shell);
  gtk_main();
  // The signal sources hold a pointer to shell and must go before it is destroyed at the end of
  // this function.
  g_source_remove(terminate);
  g_source_remove(interrupt);
  // A loop ended before the window was made leaves the start pending.
  if (GSource* pending = g_main_context_find_source_by_id(nullptr, starting)) g_source_destroy(pending);
  return okStatus();
}

}  // namespace vorn::shell
