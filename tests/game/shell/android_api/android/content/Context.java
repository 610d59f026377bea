package android.content;

import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
  public File getFilesDir() { return null; }
  public AssetManager getAssets() { return null; }
  public String getPackageName() { return null; }
}
