package org.bengaliwedding.game;

import android.content.ActivityNotFoundException;
import android.content.ClipData;
import android.content.Intent;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import androidx.core.content.FileProvider;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import org.libsdl.app.SDLActivity;

/**
 * The host activity. SDL's activity loads the libraries, owns the surface, input and sound, and
 * runs the game's SDL_main on its own thread (the game's main thread). This class adds what the
 * game asks of its host: the static methods the game's bridge calls (adverts, rating, sharing a
 * picture) and the native callbacks through which the host reports back.
 *
 * Threads: the bridge calls the static methods on the game's thread; anything touching views
 * goes to the UI thread here. The native callbacks may be called from any thread.
 *
 * Adverts: no advertising SDK is linked. Each advert method is the hook where the SDK's call
 * goes, marked "Ad SDK:"; until then it logs and does nothing, and a rewarded video reports at
 * once that it was closed without being watched (the game grants the reward when it asks).
 */
public class AppActivity extends SDLActivity {
  private static final String TAG = "BengaliWedding";
  // The package's assets are copied here once per version: the game reads its files by path.
  // The native library is built to look in this folder (BW_BUNDLED_ASSETS_DIR in build.gradle).
  private static final String ASSETS_FOLDER = "assets";
  // The game's assets sit in this folder of the package's assets (build.gradle puts them there).
  private static final String GAME_ASSETS = "game";
  private static final String DATA_FOLDER = "data";
  private static final String SHARED_FOLDER = "data/album";

  // The activity on screen, for the static methods; null while there is none.
  private static volatile AppActivity current;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    current = this;
    copyAssetsOnce();
    super.onCreate(savedInstanceState);
  }

  @Override
  protected void onDestroy() {
    if (current == this) current = null;
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    // SDL first, then the game, which has SDL2_mixer and the picture and font libraries linked
    // in (SDL calls SDL_main in the last one).
    return new String[] {"SDL2", "main"};
  }

  @Override
  protected String[] getArguments() {
    return new String[] {"--data", new File(getFilesDir(), DATA_FOLDER).getPath()};
  }

  // --- Host methods the game's bridge calls: static, no arguments unless noted -------------------

  /** Shows the ordinary banner. */
  public static void showAd() {
    Log.i(TAG, "showAd");
    // Ad SDK: on the UI thread, load and show the banner view at the bottom; when it is placed,
    // report the share of the height left to the game: callScaleMyView(1 - bannerHeight / height).
  }

  /** Shows the rectangular banner of the loading screens. */
  public static void showAd_rect() {
    Log.i(TAG, "showAd_rect");
    // Ad SDK: on the UI thread, show the medium-rectangle banner over the loading screen.
  }

  /** Hides the ordinary banner. */
  public static void hide_banner() {
    Log.i(TAG, "hide_banner");
    // Ad SDK: on the UI thread, hide the banner view; then callScaleMyView(1) gives back the height.
  }

  /** Hides the rectangular banner. */
  public static void hide_banner_rect() {
    Log.i(TAG, "hide_banner_rect");
    // Ad SDK: on the UI thread, hide the medium-rectangle banner.
  }

  /** Shows the interstitial loaded before, if one is ready. */
  public static void ShowInterstitialAd() {
    Log.i(TAG, "ShowInterstitialAd");
    // Ad SDK: on the UI thread, show the loaded interstitial and load the next one when it closes.
  }

  /** Loads an interstitial for a later ShowInterstitialAd. */
  public static void loadInterstitialAd() {
    Log.i(TAG, "loadInterstitialAd");
    // Ad SDK: on the UI thread, start loading an interstitial.
  }

  /** Shows a rewarded video; the result comes back through the callbacks below. */
  public static void ShowRewardedVideo() {
    Log.i(TAG, "ShowRewardedVideo");
    // Ad SDK: on the UI thread, show the rewarded video. Its listener reports, in this order:
    // callSetRewardedVideoCompleted(true) when the reward is earned, then
    // callSetRewardedVideoClosed(earned) when the video is closed. Without an SDK no video is
    // shown: it is closed at once, unwatched.
    callSetRewardedVideoCompleted(false);
    callSetRewardedVideoClosed(false);
  }

  /** Opens the game's page in the store, where the player can rate it. */
  public static void RateUs() {
    final AppActivity activity = current;
    if (activity == null) return;
    activity.runOnUiThread(() -> {
      String id = activity.getPackageName();
      try {
        activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + id)));
      } catch (ActivityNotFoundException noStore) {
        try {
          activity.startActivity(new Intent(Intent.ACTION_VIEW,
              Uri.parse("https://play.google.com/store/apps/details?id=" + id)));
        } catch (ActivityNotFoundException noBrowser) {
          Log.w(TAG, "RateUs: neither a store nor a browser can open the game's page");
        }
      }
    });
  }

  /**
   * Opens the system's share sheet for a picture of the album. Only a PNG file inside the album
   * folder is shared; any other path is refused with a log line.
   */
  public static void SharePicture(String path) {
    final AppActivity activity = current;
    if (activity == null || path == null) return;
    final File picture;
    try {
      File folder = new File(activity.getFilesDir(), SHARED_FOLDER).getCanonicalFile();
      picture = new File(path).getCanonicalFile();
      File parent = picture.getParentFile();
      if (parent == null || !parent.equals(folder) || !picture.getName().endsWith(".png")
          || !picture.isFile()) {
        Log.w(TAG, "SharePicture: refused " + path + ": not a picture of the album");
        return;
      }
    } catch (IOException e) {
      Log.w(TAG, "SharePicture: cannot resolve " + path + ": " + e);
      return;
    }
    activity.runOnUiThread(() -> {
      Uri uri = FileProvider.getUriForFile(activity, activity.getPackageName() + ".pictures", picture);
      Intent send = new Intent(Intent.ACTION_SEND);
      send.setType("image/png");
      send.putExtra(Intent.EXTRA_STREAM, uri);
      send.setClipData(ClipData.newRawUri(picture.getName(), uri));
      send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
      try {
        activity.startActivity(Intent.createChooser(send, null));
      } catch (ActivityNotFoundException e) {
        Log.w(TAG, "SharePicture: nothing can share a picture");
      }
    });
  }

  // --- Native callbacks the game's library exports ------------------------------------------------

  /** A rewarded video was closed; `rewarded` when its reward was earned. */
  public static native void callSetRewardedVideoClosed(boolean rewarded);

  /** A rewarded video played to its end (only `true` changes anything). */
  public static native void callSetRewardedVideoCompleted(boolean completed);

  /** The same two for a rewarded interstitial. */
  public static native void callSetRewardedInterstitialVideoClosed(boolean rewarded);

  public static native void callSetRewardedInterstitialVideoCompleted(boolean completed);

  /** A banner was placed and leaves `ratio` (in (0, 1]) of the screen's height to the game. */
  public static native void callScaleMyView(float ratio);

  // --- The package's assets as files --------------------------------------------------------------

  // Copies the package's assets into the files folder when this version has not done so yet. A
  // copy cut short by the process dying is redone at the next start: the stamp is written last.
  private void copyAssetsOnce() {
    File target = new File(getFilesDir(), ASSETS_FOLDER);
    File stamp = new File(getFilesDir(), ASSETS_FOLDER + ".version");
    String version = String.valueOf(BuildConfig.VERSION_CODE);
    if (version.equals(readSmallFile(stamp)) && target.isDirectory()) return;
    try {
      deleteTree(target);
      copyAssetTree(getAssets(), GAME_ASSETS, target);
      writeSmallFile(stamp, version);
    } catch (IOException e) {
      Log.e(TAG, "copying the assets failed; the game draws placeholders: " + e);
    }
  }

  private static void copyAssetTree(AssetManager assets, String path, File target) throws IOException {
    String[] children = assets.list(path);
    if (children != null && children.length > 0) {
      if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
      for (String child : children) {
        copyAssetTree(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
      }
      return;
    }
    try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
      byte[] buffer = new byte[64 * 1024];
      for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
    }
  }

  private static void deleteTree(File file) {
    File[] children = file.listFiles();
    if (children != null) {
      for (File child : children) deleteTree(child);
    }
    if (file.exists() && !file.delete()) Log.w(TAG, "cannot remove " + file);
  }

  private static String readSmallFile(File file) {
    try (InputStream in = new java.io.FileInputStream(file)) {
      byte[] bytes = new byte[64];
      int n = in.read(bytes);
      return n > 0 ? new String(bytes, 0, n, "UTF-8") : "";
    } catch (IOException e) {
      return null;
    }
  }

  private static void writeSmallFile(File file, String text) throws IOException {
    try (OutputStream out = new FileOutputStream(file)) {
      out.write(text.getBytes("UTF-8"));
    }
  }
}
