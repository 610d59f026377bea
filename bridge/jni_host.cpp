/*
 * Carries a method name from the game to a static Java method in four steps: environment, class,
 * method id, call. Both call functions share the helpers for these steps and return false if one
 * of the first three fails. Local references are released by hand, because a natively attached
 * thread has no return to Java that would free them.
 */
#include "bridge/jni_host.h"

#include <memory>

#include "game/game_state.h"
#include "engine/base/log.h"

namespace bridge {

namespace {

// Detaches, when the thread ends, a thread that this host attached.
struct ThreadAttachment {
  // Stays null on a thread that was already attached, so the destructor leaves that thread alone.
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

void clearPendingException(JNIEnv* env) {
  // Most JNI functions must not be called while an exception is pending, so a failed lookup has to
  // be cleared before going on.
  if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

JniHost::JniHost(JavaVM* vm, const char* className)
    : vm_(vm), className_(className ? className : AppActivityClassName) {
  JNIEnv* env = threadEnv();
  if (!env) return;
  jclass local = env->FindClass(className_.c_str());
  if (!local) {
    clearPendingException(env);
    engine::logWarning("host: class %s not found now; each call will look it up", className_.c_str());
    return;
  }
  // A local reference is valid only on this thread and until the native call returns; the global
  // one serves later calls from any thread.
  class_ = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
}

JniHost::~JniHost() {
  if (!class_) return;
  // Only a thread the VM knows may release the reference; at process end it is simply left.
  JNIEnv* env = nullptr;
  // Uses GetEnv rather than threadEnv, so that destruction never attaches a thread.
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env)
    env->DeleteGlobalRef(class_);
}

JNIEnv* JniHost::threadEnv() {
  JNIEnv* env = nullptr;
  jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  // Only a detached thread can be helped by attaching; any other status is final.
  if (status != JNI_EDETACHED) {
    engine::logWarningOnce("jni env", "host: the Java VM gives no environment (status %d)",
                           static_cast<int>(status));
    return nullptr;
  }
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    engine::logWarningOnce("jni attach", "host: cannot attach this thread to the Java VM");
    return nullptr;
  }
  t_attachment.vm = vm_;
  return env;
}

jclass JniHost::localClass(JNIEnv* env) {
  // The cached class is also handed out as a new local reference, so callers can delete the result
  // either way.
  jclass cls = class_ ? static_cast<jclass>(env->NewLocalRef(class_)) : env->FindClass(className_.c_str());
  if (!cls) clearPendingException(env);
  return cls;
}

void JniHost::callAndReport(JNIEnv* env, jclass cls, jmethodID id, jobject argument, const char* method) {
  if (argument)
    env->CallStaticVoidMethod(cls, id, argument);
  else
    env->CallStaticVoidMethod(cls, id);
  if (env->ExceptionCheck()) {
    // Describing comes first, since clearing discards the exception.
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::logWarning("host: %s.%s() threw; the exception was cleared", className_.c_str(), method);
  }
}

bool JniHost::callStaticVoid(const char* method) {
  JNIEnv* env = threadEnv();
  if (!env) return false;
  jclass cls = localClass(env);
  if (!cls) return false;
  jmethodID id = env->GetStaticMethodID(cls, method, kNoArgumentsSignature);
  if (!id) {
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  callAndReport(env, cls, id, nullptr, method);
  env->DeleteLocalRef(cls);
  return true;
}

bool JniHost::callStaticVoidString(const char* method, const std::string& argument, std::string* /*savedAs*/) {
  JNIEnv* env = threadEnv();
  if (!env) return false;
  jclass cls = localClass(env);
  if (!cls) return false;
  jmethodID id = env->GetStaticMethodID(cls, method, kStringArgumentSignature);
  if (!id) {
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  // The game's paths are plain UTF-8 without NUL, which is what NewStringUTF reads.
  jstring text = env->NewStringUTF(argument.c_str());
  if (!text) {
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    engine::logWarning("host: %s: the Java VM cannot make the string argument", method);
    // True although nothing ran: the method exists, and false is kept for a call that found no
    // method to run.
    return true;
  }
  callAndReport(env, cls, id, text, method);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(cls);
  return true;
}

}  // namespace bridge
