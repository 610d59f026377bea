// The Android host: BridgeClass's calls go to static methods of the activity class through the
// Java Native Interface. The game library needs jni.h only; libjvm (or Android's runtime) is the
// program's to provide.
//
// Each call: get the calling thread's JNIEnv (attaching the thread if needed; a thread attached
// here is detached when it ends), take a local reference to the class, look up the static method
// NAME with signature "()V" (or "(Ljava/lang/String;)V" for the methods that take a string),
// call it, release the local references. A class or method that is not
// found makes the call a no-op: the pending exception is cleared. An exception thrown by the
// method is described on stderr, cleared and logged; the frame loop goes on.
//
// Class lookup: FindClass from a thread the VM did not start (a native thread attached later)
// sees only the system class loader, which does not know the application's classes. So the
// class is looked up once when the host is made, on a thread that sees it (JNI_OnLoad's, or any
// Java thread), and kept as a global reference. If it cannot be found then, each call looks it up
// again.
//
// JNI_OnLoad (exported by this file) installs a JniHost for AppActivityClassName when the
// activity loads the game's library.
#pragma once

#include <jni.h>

#include <string>

#include "bridge/host.h"

namespace bridge {

class JniHost final : public Host {
 public:
  // `className` is slash-separated ("org/example/Activity"); by default AppActivityClassName.
  explicit JniHost(JavaVM* vm, const char* className = nullptr);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  bool callStaticVoid(const char* method) override;
  // The same with signature "(Ljava/lang/String;)V", the argument passed as a Java string.
  bool callStaticVoidString(const char* method, const std::string& argument, std::string* savedAs) override;

  // Whether the class was found when the host was made.
  bool hasCachedClass() const { return class_ != nullptr; }

 private:
  // The calling thread's environment, attaching the thread if it is not yet; nullptr on failure.
  JNIEnv* threadEnv();
  // A local reference to the class, or nullptr (the pending exception cleared).
  jclass localClass(JNIEnv* env);
  // Calls the static method `id` of `cls` with `argument` (a jstring or nullptr) and reports a
  // Java exception.
  void callAndReport(JNIEnv* env, jclass cls, jmethodID id, jobject argument, const char* method);

  JavaVM* vm_;
  std::string className_;
  jclass class_ = nullptr;  // global reference, or nullptr
};

}  // namespace bridge
