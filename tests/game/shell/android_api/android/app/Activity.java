package android.app;

import android.content.Context;
import android.content.Intent;
import android.os.Bundle;

public class Activity extends Context {
  protected void onCreate(Bundle savedInstanceState) {}
  protected void onDestroy() {}
  public final void runOnUiThread(Runnable action) {}
  public void startActivity(Intent intent) {}
}
